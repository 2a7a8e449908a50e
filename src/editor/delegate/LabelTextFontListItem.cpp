/*
 * Moves its by-value arguments into the base and the members.
 */
#include "delegate/LabelTextFontListItem.h"

LabelTextFontListItem::LabelTextFontListItem(LvFontFamily::Fields font, QString id, Covers covers)
    : LvFontFamily(std::move(font)), _id(std::move(id)), _covers(std::move(covers))
{
}
