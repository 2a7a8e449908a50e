#pragma once
// Plain text wrapped to the widget's width with a line height of a multiple of the font's size
// (QLabel has no line height): long answers and notes that read better with air between lines.
// The text is never read as markup.

#include "BWTextStyle.h"

#include <QWidget>

class BWSpacedText : public QWidget
{
    Q_OBJECT

public:
    BWSpacedText(const QString &text, const BWTextStyle &style, double lineHeight, QWidget *parent = nullptr);

    const QString &text() const { return _text; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The top of each line and its text layout for `width`, drawn or measured alike.
    template<typename Each>
    int layOut(int width, Each &&each) const;

    QString _text;
    BWTextStyle _style;
    double _lineHeight;
};
