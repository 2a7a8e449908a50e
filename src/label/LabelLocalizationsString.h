#pragma once
// Base of the label engine's string tables: each table class names its language and country, and
// toJson gives the base entries (the codes, the barcode content hints, "barcode_error") with the
// subclass's own entries set over them.

#include "StringTable.h"

class LabelLocalizationsString
{
public:
    virtual ~LabelLocalizationsString() = default;

    virtual QString languageCode() const = 0;
    virtual QString countryCode() const = 0;

    // A new table; subclasses add their entries to the base's.
    virtual StringTable toJson() const;
};
