#pragma once
// The one record of a label template outside the editor: a template of the service, a local
// template file (its JSON form is the ".vqz" file), a print record, a cached custom-size template
// and the in-memory form of a database row.

#include "ClassificationBean.h"
#include "TemplateParts.h"

#include <QMap>
#include <QMetaType>

struct TemplateBean
{
    // Local state: the database row and the file behind it.
    QString db_id; // row id as decimal text; empty when the template has no row
    qint64 db_ctimestamp = 0;
    QString db_ctime;
    int db_local = 0; // 1 when the record stands for a local file
    int db_saveNet = 0; // upload state: 0 pending, 1 uploading, 2 uploaded or not to upload
    int db_saveNetErrorTimes = 0;
    QString db_filePath;

    QString id; // cloud id; empty when none
    QString ctime;
    QString cuid;
    QString cuname;
    QString app;
    QString locale; // not a constructor argument: a copy starts without it
    QString title;
    QString description;
    int rnk = 0;
    QString state;
    QString visibility; // publicVisibility or privateVisibility
    static inline const QString publicVisibility = QStringLiteral("PUBLIC");
    static inline const QString privateVisibility = QStringLiteral("PRIVATE");
    QString cover;
    QString link; // address of the label document's JSON
    int type = 0; // 0 rectangular, 1 circular
    double width = 0.0;  // mm
    double height = 0.0; // mm
    QString background;
    QString shape; // "RECTANGLE" or "CIRCLE"; written from the type
    QList<TemplateTagBean> tags;
    QList<TemplateEditionBean> editions;
    QList<ClassificationBean> classifications;
    TemplateMetadataBean metadata;
    QList<ConsumableBean> consumables;
    std::optional<QString> print_time;
    int quarterTurns = 0;
    QString specification_id;
    int column_count = 1;
    double column_gap = 2.0; // mm
    QString shape_id;
    QString background_color;
    bool localFileError = false; // the local file is missing or unreadable
    bool printRecord = false;
    int sourceType = 0;
    std::optional<QString> backgroundDataString;
    std::optional<QString> editCoverDataString;
    std::optional<QString> printDataString;
    std::optional<QString> editJsonString; // the label document as JSON text
    QString tagsString;            // written from the tags
    QString classificationsString; // written from the classifications

    QString utime;
    QString displayTime; // local "yyyy-MM-dd HH:mm:ss"
    QByteArray backgroundData; // null when none
    QByteArray editCoverData;  // PNG of the label
    QByteArray printData;      // printed image of a print record
    bool saveNetAgain = false; // the upload queue used its second attempt

    // State of the list screens, never stored nor copied.
    bool selected = false;
    bool menuOpen = false;
    qint64 openedAt = 0; // when an editor tab opened it, in ms: the tab's identity

    // Throws BeanReadError for a list element of an unexpected kind or invalid Base64.
    static TemplateBean fromJson(const Json &json);
    // A record as the service sends it: whatever it says, it has no row, no file and no print mark.
    static TemplateBean fromServiceJson(const Json &json);
    // A record as a template file holds it: the label settings written from the record (columns,
    // gap, background) are the user's last saved ones and win over the file's metadata, which is
    // the cloud's copy as it was fetched.
    static TemplateBean fromFileJson(const Json &json);
    Json toJson() const;
    TemplateBean copyNew() const;

    // Sets the shape, and the metadata's, from the type (1 is a circle, anything else a rectangle).
    void typeToShape();
    QString db_fileDir() const;
    // The tag names to upload: the tags list, or the names kept in tagsString when it is empty.
    QStringList tagNames() const;
    // The classification ids to upload: the list's, or those kept in classificationsString.
    QStringList classificationIds() const;
    // The database row this record stands for, when db_id names one.
    std::optional<qint64> rowId() const;
    // The cloud id of the user's own template; empty for a template of the public library, whose
    // id names the library's template. A copy saved before it went into the account keeps that id
    // (the upload copies the library template by it) but is not that template.
    QString ownCloudId() const;
};

// The two renderings that travel with a template when it is saved or printed: the whole label as
// shown, and its elements alone on white. Either is null when rendering failed.
struct TemplateCropBean
{
    QByteArray bg_image;
    QByteArray bg_white;

    static TemplateCropBean fromJson(const QMap<QString, QByteArray> &images);
};

Q_DECLARE_METATYPE(TemplateBean)
