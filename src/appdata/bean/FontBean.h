#pragma once
// A font of the service's font list: a label font record whose family is the font's id and whose
// file is the last segment of its download link, with the service's covers. Nodes carry it like
// any font record and write it into label documents with the service's keys after the record's.

#include "font/LvFontFamily.h"

class FontBean : public LvFontFamily
{
public:
    struct Service
    {
        QString id;
        QString name;
        QString link;
        std::optional<QString> locale = {};
        QString coverNormal = {};
        QString coverDownloaded = {};
        QString coverChosen = {};
    };

    explicit FontBean(Service service);

    // A record of the service's font list; missing or mistyped keys read as empty.
    static std::shared_ptr<FontBean> fromJson(const Json &map);

    QString fontFamily() const override { return _service.id; }
    // Empty when the link's last segment is not a plain file name.
    std::optional<QString> fileName() const override;
    std::optional<QString> downloadURL() const override { return _service.link; }
    Json toJson() const override;

    const QString &id() const { return _service.id; }
    const QString &link() const { return _service.link; }
    const QString &coverNormal() const { return _service.coverNormal; }
    const QString &coverDownloaded() const { return _service.coverDownloaded; }
    const QString &coverChosen() const { return _service.coverChosen; }

private:
    Service _service;
};
