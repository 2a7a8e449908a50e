#pragma once
// Where the kit's image views get the text of SVG pictures from web addresses. The label
// library's SVG file cache installs itself here at start-up; until then the pictures are fetched
// directly, without a file cache of their own.

#include <QByteArray>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;

class BWSvgSource
{
public:
    virtual ~BWSvgSource() = default;

    // Calls `done` with the SVG file's bytes, or nothing when they cannot be had; calls nothing
    // when `context` goes away first.
    virtual void loadSvg(const QUrl &url, QObject *context, std::function<void(std::optional<QByteArray>)> done) = 0;

    // The source every image view uses; never null.
    static BWSvgSource &current();
    // Replaces the source for the whole process; null puts back the direct fetch. The caller keeps
    // ownership and must keep the source alive while installed.
    static void install(BWSvgSource *source);
};
