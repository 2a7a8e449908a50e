#pragma once
// The font record a text, date, serial or barcode node carries: the family its text asks for, the
// file in the application's font folder that holds it, where the host can download it, and font
// data the record may carry itself. Loading registers the font process-wide under an alias of this
// record's own, so a document cannot replace a family other labels use ("monospace", the default).

#include "JsonText.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class LvFontFamily
{
public:
    struct Fields
    {
        QString fontFamily;
        std::optional<QString> fileName = {};
        std::optional<QByteArray> familyBytes = {};
        // Absent: the family name.
        std::optional<QString> name = {};
        std::optional<QString> downloadURL = {};
        std::optional<QString> locale = {};
    };

    // Font data past this size is refused before the loader parses it.
    static constexpr qint64 maxFontBytes = 64 * 1024 * 1024;

    explicit LvFontFamily(Fields fields);
    virtual ~LvFontFamily() = default;

    // Throws LabelJsonError on a missing "font_family" or a wrongly typed value.
    static std::shared_ptr<LvFontFamily> fromJson(const Json &map);
    // The five record keys; subclasses append their own. The carried font data is never written.
    virtual Json toJson() const;

    virtual QString fontFamily() const { return _fontFamily; }
    virtual std::optional<QString> fileName() const { return _fileName; }
    virtual std::optional<QString> downloadURL() const { return _downloadURL; }
    const QString &name() const { return _name; }
    const std::optional<QString> &locale() const { return _locale; }
    const std::optional<QByteArray> &familyBytes() const { return _familyBytes; }
    bool loaded() const { return _loaded; }
    const std::optional<QString> &fontFolder() const { return _fontFolder; }

    // The family a text style asks for: the registered alias once loaded, the record's family name
    // before (the toolkit's default font shows in its place).
    QString styleFamily() const;

    // The font folder, "/" and the file name; none without a file name or when the name is not
    // one plain file name (it could reach outside the folder).
    std::optional<QString> file() const;
    // Whether that file exists; none when there is no file.
    std::optional<bool> existsSync() const;
    bool existsSyncPath(const QString &folder);
    // Sets the folder, registers the font and hands the loaded flag to `done` from the event loop,
    // never before this call returns. `done` is dropped when `context` is gone by then.
    void loadFontPath(const QString &folder, QObject *context, std::function<void(bool)> done);
    // Registers the carried data, else the file when it exists; answers the loaded flag.
    bool loadFont();

protected:
    void setFontFamily(QString family) { _fontFamily = std::move(family); }

private:
    bool registerBytes(const QByteArray &bytes);

    QString _fontFamily;
    std::optional<QString> _fileName;
    std::optional<QByteArray> _familyBytes;
    QString _name;
    std::optional<QString> _downloadURL;
    std::optional<QString> _locale;
    bool _loaded = false;
    std::optional<QString> _fontFolder;
    QString _alias;
};

using LvFontFamilyPtr = std::shared_ptr<LvFontFamily>;
