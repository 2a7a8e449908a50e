#include "FontRegistry.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QDebug>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QStringList>

namespace {

// Content hash -> alias. Fonts stay registered for the life of the process, as the toolkit keeps
// them; the same file carried by many documents is parsed once.
QHash<QByteArray, QString> &aliases()
{
    static QHash<QByteArray, QString> registered;
    return registered;
}

// The alias each read file gave, by path, size and time of change; read only under `registering`.
struct ReadFile
{
    qint64 size;
    QDateTime changed;
    QString alias;
};
QHash<QString, ReadFile> &readFiles()
{
    static QHash<QString, ReadFile> files;
    return files;
}

// Labels rendered on worker threads load their fonts too: one registration at a time, and the
// aliases read only under it.
QMutex &registering()
{
    static QMutex mutex;
    return mutex;
}

// Alias -> the families its file declares. Fonts are built from these rather than from the alias
// through the toolkit's substitution table: every thread that resolves a font reads that table
// under a lock its writer does not take. Every thread that lays out text reads this one, so it has
// a lock of its own, held for a look-up or an insertion only, never while a file is read or parsed.
struct FamilyTable
{
    QMutex mutex;
    QHash<QString, QStringList> families;
};

FamilyTable &familyTable()
{
    static FamilyTable table;
    return table;
}

void addFamilies(const QString &alias, const QStringList &families)
{
    FamilyTable &table = familyTable();
    const QMutexLocker lock(&table.mutex);
    table.families.insert(alias, families);
}

// Under `registering`.
std::optional<QString> registerLocked(const QByteArray &bytes)
{
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(24);
    if (const auto it = aliases().constFind(hash); it != aliases().constEnd())
        return *it;
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
        qDebug().noquote() << QStringLiteral("Font data of %1 bytes was rejected by the font loader").arg(bytes.size());
        return std::nullopt;
    }
    const QString alias = QStringLiteral("lvfont-") + QString::fromLatin1(hash);
    addFamilies(alias, families);
    aliases().insert(hash, alias);
    return alias;
}

} // namespace

// The resources live in a static library: they must be pulled in by name, outside any namespace.
static void initAssets()
{
    Q_INIT_RESOURCE(fonts);
}

namespace FontRegistry {

std::optional<QString> registerFont(const QByteArray &bytes)
{
    const QMutexLocker lock(&registering());
    return registerLocked(bytes);
}

std::optional<QString> registerFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    const QString key = info.absoluteFilePath();
    const QMutexLocker lock(&registering());
    const QDateTime changed = info.lastModified();
    if (const auto known = readFiles().constFind(key);
        known != readFiles().constEnd() && known->size == info.size() && known->changed == changed) {
        return known->alias;
    }
    if (info.size() > maxBytes) {
        qDebug().noquote() << QStringLiteral("Font file %1 is larger than %2 bytes; not loaded").arg(path).arg(maxBytes);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() > maxBytes)
        return std::nullopt;
    const std::optional<QString> alias = registerLocked(bytes);
    if (alias)
        readFiles().insert(key, ReadFile{info.size(), changed, *alias});
    return alias;
}

QString defaultFamily()
{
    static const QString family = [] {
        const QString name = QStringLiteral("packages/corvanaview/NotoSansSC");
        initAssets();
        const QMutexLocker lock(&registering());
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/wqy-microhei.ttc"));
        QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        // The collection also holds a monospaced face; the default text is the proportional one.
        families.removeIf([](const QString &f) { return f.endsWith(QStringLiteral(" Mono")); });
        if (families.isEmpty())
            qDebug().noquote() << QStringLiteral("The default font asset could not be loaded");
        else
            addFamilies(name, families);
        return name;
    }();
    return family;
}

QStringList families(const QString &family)
{
    FamilyTable &table = familyTable();
    const QMutexLocker lock(&table.mutex);
    return table.families.value(family, QStringList{family});
}

} // namespace FontRegistry
