#pragma once
// One square of the page-number control: a page number, an arrow, or the ellipsis box that stands
// for skipped pages. A page number shrinks to fit the square.

#include "NumberPaginatorUIConfig.h"
#include "design/BWGlyph.h"

#include <QAbstractButton>

#include <optional>

class PaginatorButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Face { label, glyph, ellipsis };

    // A numbered button.
    PaginatorButton(const QString &label, bool selected, const NumberPaginatorUIConfig &config, QWidget *parent = nullptr);
    // An arrow.
    PaginatorButton(BWGlyph glyph, const NumberPaginatorUIConfig &config, QWidget *parent = nullptr);
    // The ellipsis box; never pressable.
    static PaginatorButton *ellipsis(const NumberPaginatorUIConfig &config, QWidget *parent = nullptr);

    Face face() const { return _face; }
    bool selected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaginatorButton(Face face, const NumberPaginatorUIConfig &config, QWidget *parent);

    Face _face;
    NumberPaginatorUIConfig _config;
    bool _selected = false;
    BWGlyph _glyph = BWGlyph::chevronLeft;
};
