#pragma once
// The fonts the host offers in the font menu: downloadable font records with an id and the three
// pictures the menu shows for them, grouped by language.

#include "font/LvFontFamily.h"
#include "image/LvImage.h"

#include <QList>
#include <QString>

#include <memory>

class LabelTextFontListItem : public LvFontFamily
{
public:
    struct Covers
    {
        std::shared_ptr<LvImage> coverNormal = {};
        std::shared_ptr<LvImage> coverDownloaded = {};
        std::shared_ptr<LvImage> coverChosen = {};
    };

    LabelTextFontListItem(LvFontFamily::Fields font, QString id, Covers covers);

    const QString &id() const { return _id; }
    const std::shared_ptr<LvImage> &coverNormal() const { return _covers.coverNormal; }
    const std::shared_ptr<LvImage> &coverDownloaded() const { return _covers.coverDownloaded; }
    const std::shared_ptr<LvImage> &coverChosen() const { return _covers.coverChosen; }

private:
    QString _id;
    Covers _covers;
};

using LabelTextFontListItemPtr = std::shared_ptr<LabelTextFontListItem>;

struct LabelTextFontGroup
{
    QString locale = {};
    QList<LabelTextFontListItemPtr> fonts = {};
};

// The progress of a font download.
enum class LabelDownLoadState { Start, Fail, Done };
