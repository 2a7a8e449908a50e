#include "PlainTextPaste.h"

QString pastedPlainText(const QMimeData *source)
{
    // Asked whether there is text first: the data of another program is fetched only then.
    if (!source || !source->hasText())
        return {};
    return source->text();
}
