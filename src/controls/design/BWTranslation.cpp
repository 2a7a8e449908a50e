/*
 * Keeps one lookup for the process and asks it at each call, so a text already handed out does not
 * change with a later install().
 */
#include "BWTranslation.h"

namespace {

BWTranslation::Lookup &installedLookup()
{
    static BWTranslation::Lookup lookup;
    return lookup;
}

} // namespace

void BWTranslation::install(Lookup lookup)
{
    installedLookup() = std::move(lookup);
}

QString BWTranslation::text(const QString &key)
{
    const Lookup &lookup = installedLookup();
    if (!lookup)
        return key;
    const QString found = lookup(key);
    return found.isEmpty() ? key : found;
}
