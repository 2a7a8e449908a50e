#pragma once
// A kit icon as a view: one of the drawn glyphs, turned by quarter turns, in a colour its holder
// may change (a button tints its arrow by its state).

#include "design/BWGlyph.h"

#include <QWidget>

class FluentGlyphIcon : public QWidget
{
    Q_OBJECT

public:
    FluentGlyphIcon(BWGlyph glyph, int quarterTurns, const QColor &color, int size = 12, QWidget *parent = nullptr);

    const QColor &color() const { return _color; }
    void setColor(const QColor &color);

    QSize sizeHint() const override { return {_size, _size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BWGlyph _glyph;
    int _quarterTurns;
    QColor _color;
    int _size;
};

// The chevron that points down: the drop-down's arrow.
FluentGlyphIcon *chevronDownIcon(const QColor &color, int size);
