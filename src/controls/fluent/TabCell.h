#pragma once
// One cell of the tab strip: the tab itself (icon, title, close button, the raised shape while
// selected) and the separator after it. A press selects, a middle-button release closes.

#include <QPainterPath>
#include <QWidget>

#include <functional>

struct FluentTab;
class TabStripButton;

struct TabCellLook
{
    bool selected = false;
    // The separator after the tab is hidden beside the selected tab.
    bool separatorVisible = true;
    QColor hoverColor;
};

class TabCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int separatorWidth = 1;

    TabCell(const FluentTab &tab, std::function<void()> onPressed, std::function<void()> onClose,
            QWidget *parent = nullptr);

    void setLook(const TabCellLook &look);
    const TabCellLook &look() const { return _look; }
    void setTab(const FluentTab &tab);
    TabStripButton *closeButton() const { return _close; }
    bool hovered() const { return _hovered; }
    // Text colour and fill by state: selected, pressed, under the pointer, otherwise.
    QColor textColor() const;
    QColor fill() const;
    // Where the title is drawn: the room between the icon and the close button.
    QRect titleRect() const;

    // The outline of the selected tab: rounded top corners and outward curls at the bottom.
    static QPainterPath selectedShape(QSizeF size);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect tabRect() const;
    QRect contentRect() const;
    QRect iconRect() const;

    QPixmap _icon;
    QString _text;
    std::function<void()> _onPressed;
    std::function<void()> _onClose;
    TabStripButton *_close = nullptr;
    TabCellLook _look;
    bool _hovered = false;
    bool _pressed = false;
};
