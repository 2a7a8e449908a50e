// The saved templates of the soak's sandbox (scripts/soak.sh), read and written through the
// program's own storage: HOME and the XDG folders of the environment name the sandbox.
//   soak_templates seed <labels folder> <outside folder>
//       saves each label document of the folder (<name>.json, with <name>.png beside it in
//       ../covers as its cover) as a local template, one of them also as a print record and one
//       as a template file outside the program's folder
//   soak_templates check
//       every row the local and print record lists show has a template file the program reads,
//       with a label document the editor reads, and so has every template file in the program's
//       folders; prints each that fails and exits with 1
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "TemplateFile.h"
#include "entity/LabelTemplateStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace {

void say(const QString &line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

// Nothing when the label document of the template reads, else why not.
std::optional<QString> documentProblem(const TemplateBean &bean)
{
    const QString text = bean.editJsonString.value_or(QString());
    if (text.isEmpty())
        return std::nullopt; // a template that keeps only the address of its document
    QString reason;
    const std::optional<Json> document = jsontext::decode(text, &reason);
    if (!document)
        return QStringLiteral("its label document is ") + reason;
    try {
        LabelTemplateStorage::fromJson(*document);
    } catch (const std::exception &failure) {
        return QStringLiteral("its label document cannot be read: ") + QString::fromUtf8(failure.what());
    }
    return std::nullopt;
}

std::optional<QString> fileProblem(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral("the file is missing");
    const std::optional<TemplateBean> bean = TemplateFile::read(path);
    if (!bean)
        return QStringLiteral("the file cannot be read");
    return documentProblem(*bean);
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool seed(const QString &labels, const QString &outside)
{
    const QFileInfoList documents = QDir(labels).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (documents.isEmpty()) {
        say(QStringLiteral("no label documents in ") + labels);
        return false;
    }
    QDir().mkpath(outside);
    qint64 timestamp = 1'780'000'000'000;
    int index = 0;
    for (const QFileInfo &document : documents) {
        const QString text = readText(document.filePath());
        const std::optional<Json> json = jsontext::decode(text);
        if (!json || !json->is_object()) {
            say(QStringLiteral("not a label document: ") + document.filePath());
            return false;
        }
        TemplateBean record;
        record.title = QStringLiteral("Soak ") + document.completeBaseName();
        const Json size = json->value("schema", Json::object()).value("size", Json::object());
        record.width = size.value("width", 50.0);
        record.height = size.value("height", 30.0);
        record.editJsonString = text;
        QFile cover(
            QFileInfo(labels + QStringLiteral("/../covers/") + document.completeBaseName() + QStringLiteral(".png"))
                .absoluteFilePath());
        if (cover.open(QIODevice::ReadOnly))
            record.editCoverData = cover.readAll();

        struct Place
        {
            QString path;
            bool record;
        };
        QList<Place> places{{CacheDBUtil::templateFilePath(record.title), false}};
        if (index == 0)
            places.append({CacheDBUtil::templateFilePath(record.title, true), true});
        if (index == 1)
            places.append({TemplateFile::pathIn(outside, record.title), false});
        for (const Place &place : places) {
            TemplateBean stored = record;
            stored.printRecord = place.record;
            const bool written = TemplateFile::write(place.path, stored);
            // The first waits for the upload queue, which sends it once someone signs in.
            const qint64 row = written ? CacheDBUtil::insertTemplate({.filePath = place.path,
                                                                      .title = record.title,
                                                                      .width = record.width,
                                                                      .height = record.height,
                                                                      .record = place.record,
                                                                      .saveNet = index == 0 ? 0 : 2,
                                                                      .timestamp = timestamp})
                                       : -1;
            if (row < 0) {
                say(QStringLiteral("cannot save ") + place.path);
                return false;
            }
        }
        timestamp += 3'600'000;
        ++index;
    }
    return true;
}

int checkRows(bool record)
{
    int problems = 0;
    for (qint64 offset = 0;; offset += AppDatabase::pageSize) {
        const QList<TemplateBean> page = CacheDBUtil::queryTemplates(offset, {.record = record});
        if (page.isEmpty())
            return problems;
        for (const TemplateBean &bean : page) {
            if (const std::optional<QString> problem = fileProblem(bean.db_filePath)) {
                say(QStringLiteral("template lost: %1 row %2 \"%3\" (%4): %5")
                        .arg(AppDatabase::table(record), bean.db_id, bean.title, bean.db_filePath, *problem));
                ++problems;
            }
        }
    }
}

int checkFiles(const QString &folder)
{
    int problems = 0;
    QDirIterator files(folder, {QStringLiteral("*") + QLatin1String(TemplateFile::extension)}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (const std::optional<QString> problem = fileProblem(path)) {
            say(QStringLiteral("template file unreadable: ") + path + QStringLiteral(": ") + *problem);
            ++problems;
        }
    }
    return problems;
}

bool check()
{
    const int problems = checkRows(false) + checkRows(true) + checkFiles(CacheDBUtil::templateFileDir(false))
                         + checkFiles(CacheDBUtil::templateFileDir(true));
    return problems == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    const QString command = arguments.value(0);
    if (!(command == u"seed" && arguments.size() == 3) && !(command == u"check" && arguments.size() == 1)) {
        say(QStringLiteral("usage: soak_templates seed <labels folder> <outside folder> | check"));
        return 2;
    }
    if (!CacheHelper::init())
        return 2;
    CacheDBUtil::init();
    const bool good = command == u"seed" ? seed(arguments[1], arguments[2]) : check();
    CacheDBUtil::close();
    CacheHelper::close();
    return good ? 0 : 1;
}
