#pragma once
// One line of plain text that is cut with an ellipsis when its box is narrower than the text; it
// draws in its own font and window-text colour, so a row or button can restyle it.

#include <QWidget>

class FluentOneLineText : public QWidget
{
    Q_OBJECT

public:
    explicit FluentOneLineText(const QString &text, QWidget *parent = nullptr);

    const QString &text() const { return _text; }
    void setText(const QString &text);
    // The text as drawn in the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
};
