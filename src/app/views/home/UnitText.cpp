/*
 * Formats the size once, in the constructor, so an existing label keeps its text when the unit
 * changes.
 */
#include "UnitText.h"

#include "UnitUtil.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"

UnitText::UnitText(double width, double height, QWidget *parent)
    : QLabel(UnitUtil::localSizeString(width, height), parent)
{
    setTextFormat(Qt::PlainText);
    BWTextStyle{12, QFont::Normal, BWPalette::color(BWPalette::secondaryText)}.applyTo(this);
}
