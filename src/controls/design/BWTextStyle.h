#pragma once
// Size, weight and colour of a text in the design kit; sizes are pixel sizes.

#include <QColor>
#include <QFont>

class QLabel;
class QWidget;

struct BWTextStyle
{
    double size = 14;
    int weight = QFont::Normal;
    QColor color = QColor::fromRgba(0xFF484A4D);

    QFont font(const QFont &base = QFont()) const;
    // Gives `widget` this font and text colour.
    void applyTo(QWidget *widget) const;
};

// A label that shows `text` as plain text, never as markup, in `style`.
QLabel *plainLabel(const QString &text, const BWTextStyle &style, QWidget *parent = nullptr);

// Fills the background of `widget` with `color`.
void fillBackground(QWidget *widget, const QColor &color);
