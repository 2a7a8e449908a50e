/*
 * Reads and writes a font record and loads its font through FontRegistry. A load takes the carried
 * bytes if there are any, else the file named by the font folder and file name, and keeps the
 * alias the registry returns. The folder is not part of the record: it has to be set through
 * existsSyncPath or loadFontPath before a file can be found in it.
 */
#include "LvFontFamily.h"

#include "FontRegistry.h"
#include "LabelJsonUtil.h"
#include "SafeFileName.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>

namespace {

Json optionalText(const std::optional<QString> &text)
{
    return text ? jsontext::fromQString(*text) : Json();
}

} // namespace

// The name falls back to the member _fontFamily, not to the field, which has been moved from by
// then. This relies on _fontFamily being declared before _name.
LvFontFamily::LvFontFamily(Fields fields)
    : _fontFamily(std::move(fields.fontFamily)),
      _fileName(std::move(fields.fileName)),
      _familyBytes(std::move(fields.familyBytes)),
      _name(fields.name.value_or(_fontFamily)),
      _downloadURL(std::move(fields.downloadURL)),
      _locale(std::move(fields.locale))
{
}

std::shared_ptr<LvFontFamily> LvFontFamily::fromJson(const Json &map)
{
    const std::optional<QString> family = LabelJsonUtil::readString(map, "font_family");
    if (!family)
        throw LabelJsonError("\"font_family\": expected String, found Null");
    std::optional<QByteArray> bytes;
    if (const std::optional<QString> base64 = LabelJsonUtil::readString(map, "family_bytes")) {
        // Decoding is strict: one invalid character fails the whole record instead of being
        // skipped.
        auto decoded = QByteArray::fromBase64Encoding(base64->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw LabelJsonError("\"family_bytes\": expected Base64 text");
        bytes = std::move(decoded.decoded);
    }
    return std::make_shared<LvFontFamily>(Fields{
        .fontFamily = *family,
        .fileName = LabelJsonUtil::readString(map, "file_name"),
        .familyBytes = std::move(bytes),
        .name = LabelJsonUtil::readString(map, "name"),
        .downloadURL = LabelJsonUtil::readString(map, "download_url"),
        .locale = LabelJsonUtil::readString(map, "locale"),
    });
}

Json LvFontFamily::toJson() const
{
    Json json = Json::object();
    // Goes through the virtual getters, so a subclass that overrides them has its own values
    // written.
    json["font_family"] = jsontext::fromQString(fontFamily());
    json["file_name"] = optionalText(fileName());
    json["name"] = jsontext::fromQString(_name);
    json["download_url"] = optionalText(downloadURL());
    json["locale"] = optionalText(_locale);
    return json;
}

QString LvFontFamily::styleFamily() const
{
    return _loaded ? _alias : fontFamily();
}

std::optional<QString> LvFontFamily::file() const
{
    const std::optional<QString> name = fileName();
    if (!name)
        return std::nullopt;
    return SafeFileName::join(_fontFolder.value_or(QString()), *name);
}

std::optional<bool> LvFontFamily::existsSync() const
{
    const std::optional<QString> path = file();
    if (!path)
        return std::nullopt;
    return QFileInfo(*path).isFile();
}

bool LvFontFamily::existsSyncPath(const QString &folder)
{
    // The folder is kept after the check, and a later loadFont uses it.
    _fontFolder = folder;
    return existsSync().value_or(false);
}

void LvFontFamily::loadFontPath(const QString &folder, QObject *context, std::function<void(bool)> done)
{
    _fontFolder = folder;
    // Loading happens here, before the call returns; only the report to `done` is put off.
    const bool loaded = loadFont();
    QTimer::singleShot(0, context, [done = std::move(done), loaded] { done(loaded); });
}

// Carried bytes take precedence even when they are rejected: the file is not tried then. With
// neither bytes nor a file path, the loaded flag stays as it was.
bool LvFontFamily::loadFont()
{
    if (_familyBytes) {
        _loaded = registerBytes(*_familyBytes);
    } else if (const std::optional<QString> path = file()) {
        const std::optional<QString> alias = FontRegistry::registerFile(*path, maxFontBytes);
        if (alias)
            _alias = *alias;
        _loaded = alias.has_value();
    }
    return _loaded;
}

bool LvFontFamily::registerBytes(const QByteArray &bytes)
{
    // Exactly 67108864 bytes still pass.
    if (bytes.size() > maxFontBytes) {
        qDebug().noquote() << QStringLiteral("Font data of %1 is larger than %2 bytes; not loaded").arg(fontFamily()).arg(maxFontBytes);
        return false;
    }
    const std::optional<QString> alias = FontRegistry::registerFont(bytes);
    if (!alias)
        return false;
    _alias = *alias;
    return true;
}
