#pragma once
// The radio button: a circle followed by a content view, drawn from a radio theme and the pointer
// state. It never changes its own state: a press reports the opposite of `selected` and the host
// sets the new state.

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

struct RadioStates
{
    bool hovering = false;
    bool pressing = false;
    bool focused = false;
};

// A circle's look: a ring drawn inside the circle and a fill.
struct RadioDecoration
{
    QColor ringColor;
    double ringWidth = 0;
    QColor fill = Qt::transparent;

    bool operator==(const RadioDecoration &) const = default;
};

struct FluentRadioTheme
{
    std::function<std::optional<RadioDecoration>(RadioStates)> checkedDecoration;
    std::function<std::optional<RadioDecoration>(RadioStates)> uncheckedDecoration;
    std::function<std::optional<QColor>(RadioStates)> foregroundColor;

    // The look where no theme of the application is in force.
    static FluentRadioTheme standard();
};

class FluentRadioButton : public QWidget
{
    Q_OBJECT

public:
    FluentRadioButton(bool selected, std::function<void(bool)> onChanged, QWidget *content,
                      FluentRadioTheme theme = FluentRadioTheme::standard(), double spacing = 6, double size = 16,
                      QWidget *parent = nullptr);

    bool selected() const { return _selected; }
    void setSelected(bool selected);
    RadioStates states() const { return _states; }
    QWidget *content() const { return _content; }
    // The circle's look for the current state and pointer states, before any animation.
    RadioDecoration resolvedDecoration() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setStates(RadioStates states);
    void press();

    bool _selected;
    std::function<void(bool)> _onChanged;
    QWidget *_content;
    FluentRadioTheme _theme;
    double _spacing;
    double _size;
    RadioStates _states;
    RadioDecoration _shown;
    QVariantAnimation _animation;
};
