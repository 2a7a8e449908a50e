/*
 * Keeps the application's settings in two JSON files and offers the file and path helpers around
 * its data folder. init must run first: it resolves the folder, opens both stores and creates the
 * subfolders, and close drops all of it again. The typed getters and setters go to the preferences
 * store, while read, write and deleteAll go to the second one. Both ways pass through openStorage,
 * which warns when storage is closed; the path getters look at the shared storage directly and
 * give an empty or unrooted path then, without a warning. The plain file operations need no open
 * storage.
 */
#include "CacheHelper.h"

#include "FileNameRules.h"
#include "JsonFileStore.h"
#include "SafeFileName.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <filesystem>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

struct Storage
{
    std::unique_ptr<JsonFileStore> preferences;
    std::unique_ptr<JsonFileStore> second;
    QString cachePath;
    QString filePath;
    QString internalPath;
};

// The single owner of the open state, made on first use. A null pointer means closed, and init and
// close are the only places that change it.
std::unique_ptr<Storage> &storage()
{
    static std::unique_ptr<Storage> instance;
    return instance;
}

// Before init (or after close) every read gives nothing and every write fails, with a warning.
Storage *openStorage()
{
    if (!storage())
        qWarning() << "settings used while storage is closed";
    return storage().get();
}

JsonFileStore *preferences()
{
    Storage *open = openStorage();
    return open ? open->preferences.get() : nullptr;
}

JsonFileStore *second()
{
    Storage *open = openStorage();
    return open ? open->second.get() : nullptr;
}

// Gives nothing both for closed storage and for what the store reports as no value, so callers
// cannot tell the two apart.
std::optional<Json> preference(const char *key)
{
    JsonFileStore *store = preferences();
    return store ? store->value(key) : std::nullopt;
}

bool setPreference(const char *key, Json value)
{
    JsonFileStore *store = preferences();
    return store && store->set(key, std::move(value));
}

bool isTextFile(const QString &path)
{
    const QString name = CacheHelper::fileBaseName(path);
    // The ending may stand anywhere in the name, so "label.json.bak" counts as text too. The
    // folders of the path are left out, or a folder named "old.json" would turn every file in it
    // into text.
    return name.contains(u".json") || name.contains(u".txt") || name.contains(u".vqz");
}

std::optional<QString> writeBytes(const QString &path, const char *data, qint64 size)
{
    // QSaveFile writes to a temporary file and puts it in place only on commit. When a step fails,
    // the early return drops the temporary file and an existing file at the path keeps its old
    // content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data, size) != size || !file.commit()) {
        qWarning().noquote() << "cannot write" << path << file.errorString();
        return std::nullopt;
    }
    return path;
}

} // namespace

QString CacheHelper::defaultIdentifier()
{
    return QStringLiteral("com.vellora.labeldesigner");
}

bool CacheHelper::init(const QString &identifier)
{
    // A second call leaves the open stores and paths untouched, even with another identifier;
    // close has to come first.
    if (storage()) {
        qWarning() << "CacheHelper::init called twice";
        return false;
    }
    auto opened = std::make_unique<Storage>();
    opened->cachePath = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    opened->filePath = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + identifier;
    // Must come before the path is resolved, because canonicalFilePath gives an empty string for a
    // folder that does not exist.
    QDir().mkpath(opened->filePath);
    // Template rows name their files by resolved paths: the folder is known by its own.
    if (const QString resolved = QFileInfo(opened->filePath).canonicalFilePath(); !resolved.isEmpty())
        opened->filePath = resolved;
    const qsizetype at = opened->filePath.indexOf(identifier);
    // Cuts after the first occurrence of the identifier, which may lie above the data folder: with
    // the identifier "app", "/data/app/share/app" gives "/data/app". If resolving a link took the
    // identifier out of the path, the whole data folder is used.
    opened->internalPath = at < 0 ? opened->filePath : opened->filePath.left(at + identifier.size());
    opened->preferences = std::make_unique<JsonFileStore>(opened->filePath + QStringLiteral("/preferences.json"));
    opened->second = std::make_unique<JsonFileStore>(opened->filePath + QStringLiteral("/storage.json"));
    // Has to happen before the folders are created, since pdfsPath and the others read the path
    // from the shared storage.
    storage() = std::move(opened);
    createDirectory(pdfsPath());
    createDirectory(logsPath());
    createDirectory(beansPath());
    return true;
}

void CacheHelper::close()
{
    storage().reset();
}

bool CacheHelper::isOpen()
{
    return storage() != nullptr;
}

std::optional<QString> CacheHelper::getString(const char *key)
{
    std::optional<Json> value = preference(key);
    // A value of another kind counts as absent and is not converted; the other typed getters do
    // the same.
    if (!value || !value->is_string())
        return std::nullopt;
    return jsontext::toQString(*value);
}

bool CacheHelper::setString(const char *key, const QString &value)
{
    return setPreference(key, jsontext::fromQString(value));
}

std::optional<bool> CacheHelper::getBool(const char *key)
{
    std::optional<Json> value = preference(key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

bool CacheHelper::setBool(const char *key, bool value)
{
    return setPreference(key, value);
}

std::optional<qint64> CacheHelper::getInt(const char *key)
{
    std::optional<Json> value = preference(key);
    // A number stored with a fraction part, even 3.0, is not an integer here and gives nothing.
    if (!value || !value->is_number_integer())
        return std::nullopt;
    return value->get<qint64>();
}

bool CacheHelper::setInt(const char *key, qint64 value)
{
    return setPreference(key, value);
}

std::optional<QStringList> CacheHelper::getStringList(const char *key)
{
    std::optional<Json> value = preference(key);
    if (!value || !value->is_array())
        return std::nullopt;
    QStringList list;
    for (const Json &item : *value) {
        // Elements that are not strings are skipped: a stored ["a", 1, "b"] gives "a" and "b". A
        // stored empty list gives an empty list, whereas a missing key gives nothing.
        if (item.is_string())
            list.append(jsontext::toQString(item));
    }
    return list;
}

bool CacheHelper::setStringList(const char *key, const QStringList &value)
{
    Json list = Json::array();
    for (const QString &text : value)
        list.push_back(jsontext::fromQString(text));
    return setPreference(key, std::move(list));
}

std::optional<Json> CacheHelper::getObject(const char *key)
{
    // The object is stored as JSON text inside a string value, as putObject writes it. An object
    // placed directly under the key would fail the string check in getString and count as absent.
    const std::optional<QString> text = getString(key);
    if (!text || text->isEmpty())
        return std::nullopt;
    std::optional<Json> decoded = jsontext::decode(*text);
    if (!decoded || !decoded->is_object())
        return std::nullopt;
    return decoded;
}

bool CacheHelper::putObject(const char *key, const Json &object)
{
    return setString(key, jsontext::encodeToString(object));
}

std::optional<std::vector<Json>> CacheHelper::getObjectList(const char *key)
{
    const std::optional<QStringList> texts = getStringList(key);
    if (!texts)
        return std::nullopt;
    std::vector<Json> records;
    for (const QString &text : *texts) {
        std::optional<Json> decoded = jsontext::decode(text);
        // A text that does not decode to an object is left out and the rest are kept. Positions
        // can therefore differ from those in the stored list, and writing the result back drops
        // the skipped texts for good.
        if (decoded && decoded->is_object())
            records.push_back(std::move(*decoded));
    }
    return records;
}

bool CacheHelper::putObjectList(const char *key, const std::vector<Json> &objects)
{
    QStringList texts;
    for (const Json &object : objects)
        texts.append(jsontext::encodeToString(object));
    return setStringList(key, texts);
}

std::optional<Json> CacheHelper::read(const char *key)
{
    JsonFileStore *store = second();
    return store ? store->value(key) : std::nullopt;
}

bool CacheHelper::write(const char *key, const Json &value)
{
    // Values go into this store as JSON of any kind, without the text wrapping of putObject. Its
    // keys are separate from those of the preferences.
    JsonFileStore *store = second();
    return store && store->set(key, value);
}

bool CacheHelper::deleteAll()
{
    JsonFileStore *store = second();
    // Empties the second store only; the preferences and the files in the data folder stay.
    return store && store->clear();
}

QString CacheHelper::createDirectory(const QString &path)
{
    // One level only: a missing parent is a fault of the caller's order, and is left to show.
    QDir folder(path);
    if (!folder.exists() && !QDir().mkdir(path))
        qWarning().noquote() << "cannot create folder" << path;
    // The path is returned even when the folder could not be created, so the result is no sign of
    // success.
    return path;
}

bool CacheHelper::createFile(const QString &path)
{
    QFile file(path);
    // An existing file keeps its content; opening it for writing would empty it.
    if (file.exists())
        return true;
    return file.open(QIODevice::WriteOnly);
}

std::optional<QString> CacheHelper::writeFile(const QString &path, const QByteArray &bytes)
{
    return writeBytes(path, bytes.constData(), bytes.size());
}

std::optional<QString> CacheHelper::writeFile(const QString &path, const QString &text)
{
    // The size passed on must be that of the UTF-8 bytes, not of the text: "é" is one character
    // but two bytes.
    const QByteArray bytes = text.toUtf8();
    return writeBytes(path, bytes.constData(), bytes.size());
}

bool CacheHelper::openRegularFile(QFile &file)
{
#ifdef Q_OS_UNIX
    // Opened without waiting, then asked what it is: a pipe named as a file opens at once, and the
    // check holds for the very file read, whatever is put at the path meanwhile.
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)
        || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
#else
    return QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
#endif
}

std::optional<FileContent> CacheHelper::readFile(const QString &path)
{
    QFile file(path);
    if (!openRegularFile(file))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before a failure, so without this check a partly read file would
    // pass as complete.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (isTextFile(path))
        return FileContent(QString::fromUtf8(bytes));
    return FileContent(bytes);
}

bool CacheHelper::findFile(const QString &path)
{
    return QFileInfo::exists(path);
}

bool CacheHelper::fileMissing(const QString &path)
{
    // Unlike findFile, this separates a file that is gone from one that cannot be examined: a
    // refused access gives another file type and so false. Links are followed, so a link whose
    // target is gone counts as missing.
    std::error_code error;
    return std::filesystem::status(std::filesystem::path(path.toStdU16String()), error).type()
           == std::filesystem::file_type::not_found;
}

void CacheHelper::deleteFile(const QString &path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

std::optional<QString> CacheHelper::renameFile(const QString &newPath, const QString &oldPath)
{
    // The new path is the first argument and the old one the second. A missing source gives
    // nothing without a warning.
    if (!QFileInfo::exists(oldPath))
        return std::nullopt;
    // A change of letter case only renames the file itself where names are compared without case.
    const bool anotherFile = QFileInfo::exists(newPath) && !FileNameRules::sameName(newPath, oldPath);
    if (anotherFile || !QFile::rename(oldPath, newPath)) {
        qWarning().noquote() << "cannot rename" << oldPath << "to" << newPath;
        return std::nullopt;
    }
    return newPath;
}

void CacheHelper::deleteDataDirectory(const QString &folder)
{
    QDir dir(folder);
    // The folder itself stays and only its contents go. The Hidden and System filters are needed
    // for dot files and, on Unix, for broken links and special files, which would otherwise be
    // left behind.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        // A link is removed itself; what it points at is never followed.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

QString CacheHelper::canonicalFilePath(const QString &path)
{
    if (path.isEmpty())
        return {};
    // Resolved by the file system, never by the text: "link/.." is the link target's parent.
    if (const QString resolved = QFileInfo(path).canonicalFilePath(); !resolved.isEmpty())
        return resolved;
    // Reached when the file itself cannot be resolved, as for one not yet written. The folder is
    // resolved and the name put back: if "/tmp/link" points to "/data", "/tmp/link/new.vqz"
    // becomes "/data/new.vqz". A bare name takes the current folder.
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    const QString name = path.mid(slash + 1);
    const QString resolvedFolder = QFileInfo(folder).canonicalFilePath();
    // An empty name, "." or ".." names a folder and cannot be appended to a resolved one, so the
    // path is only made absolute and tidied as text.
    if (resolvedFolder.isEmpty() || name.isEmpty() || name == u"." || name == u"..")
        return QDir::cleanPath(QDir::current().absoluteFilePath(path));
    // The root already ends in a slash; adding another would give "//name", which would not
    // compare equal to "/name".
    return resolvedFolder == u"/" ? resolvedFolder + name : resolvedFolder + QLatin1Char('/') + name;
}

bool CacheHelper::sameFile(const QString &a, const QString &b)
{
    // An empty path matches nothing, not even another empty one. Two paths that reach one file
    // through links match, but hard links with different names do not.
    return !a.isEmpty() && !b.isEmpty() && canonicalFilePath(a) == canonicalFilePath(b);
}

QString CacheHelper::fileBaseName(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

QString CacheHelper::fileDirname(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).path();
}

QString CacheHelper::fileBaseNameWithoutExtension(const QString &path)
{
    // Only the last extension is cut: "box.v2.vqz" gives "box.v2".
    return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
}

QString CacheHelper::cachePath()
{
    return storage() ? storage()->cachePath : QString();
}

QString CacheHelper::filePath()
{
    return storage() ? storage()->filePath : QString();
}

QString CacheHelper::internalPath()
{
    return storage() ? storage()->internalPath : QString();
}

bool CacheHelper::internalFilePath(const QString &path)
{
    const QString internal = internalPath();
    return !internal.isEmpty() && canonicalFilePath(path).startsWith(internal);
}

QString CacheHelper::getCacheFilePath(const QString &name)
{
    // Folders in the name are dropped before it is cleaned, so the result lies directly in the
    // cache folder. A name with nothing left gives an empty path, which callers must check for.
    const QString file = SafeFileName::component(fileBaseName(name));
    return file.isEmpty() ? QString() : cachePath() + QLatin1Char('/') + file;
}

QString CacheHelper::fontsPath()
{
    return filePath() + QStringLiteral("/fonts");
}

QString CacheHelper::logsPath()
{
    return filePath() + QStringLiteral("/logs");
}

QString CacheHelper::pdfsPath()
{
    return filePath() + QStringLiteral("/pdfs");
}

QString CacheHelper::beansPath()
{
    return filePath() + QStringLiteral("/beans");
}

QString CacheHelper::getFontFilePath(const QString &downloadAddress)
{
    // Only the last segment of the address names the file, so two addresses that end in the same
    // segment share one path.
    const QString file = SafeFileName::lastSegment(downloadAddress);
    return file.isEmpty() ? QString() : fontsPath() + QLatin1Char('/') + file;
}
