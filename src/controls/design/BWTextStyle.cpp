/*
 * Turns the kit's text styles into Qt fonts and palettes. Fonts and palettes start from the
 * widget's own, so the family and the other colour roles stay.
 */
#include "BWTextStyle.h"

#include <QLabel>

QFont BWTextStyle::font(const QFont &base) const
{
    QFont result = base;
    // Qt accepts only pixel sizes above zero, so a size of 0.3, which rounds to 0, becomes 1.
    result.setPixelSize(qMax(1, qRound(size)));
    result.setWeight(QFont::Weight(weight));
    return result;
}

void BWTextStyle::applyTo(QWidget *widget) const
{
    widget->setFont(font(widget->font()));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QLabel *plainLabel(const QString &text, const BWTextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    style.applyTo(label);
    return label;
}

void fillBackground(QWidget *widget, const QColor &color)
{
    // A child widget does not paint its Window colour unless this is on.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}
