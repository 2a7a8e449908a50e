/*
 * Derives a font's file name from its address and writes the font as the editor's entry.
 */
#include "FontBean.h"

#include <QUrl>

QString FontBean::fileName() const
{
    // Query and percent codes are resolved: "fonts/My%20Font.ttf?v=2" gives "My Font.ttf".
    return QUrl(link).fileName(QUrl::FullyDecoded);
}

Json FontBean::toJson() const
{
    using beanfields::write;
    return Json{{"font_family", write(id)},
                {"file_name", write(fileName())},
                {"name", write(name)},
                {"download_url", write(link)},
                {"locale", write(locale)},
                {"link", write(link)},
                {"id", write(id)},
                {"cover_normal", write(cover_normal)},
                {"cover_downloaded", write(cover_downloaded)},
                {"cover_chosen", write(cover_chosen)}};
}
