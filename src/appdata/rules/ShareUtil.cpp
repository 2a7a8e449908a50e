#include "ShareUtil.h"

#include "AppHost.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "TemplateFile.h"

#include <QUrl>

namespace {

QString &pending()
{
    static QString path;
    return path;
}

bool isTemplateFile(const QString &path)
{
    const QString name = CacheHelper::fileBaseName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && name.mid(dot) == QLatin1String(TemplateFile::extension);
}

bool isWebAddress(const QString &text)
{
    const QUrl address(text, QUrl::StrictMode);
    return address.isValid() && address.scheme() == u"https" && !address.host().isEmpty();
}

} // namespace

void ShareUtil::setPendingPath(const QString &path)
{
    pending() = path;
}

QString ShareUtil::pendingPath()
{
    return pending();
}


std::optional<TemplateBean> ShareUtil::readTemplateFile(const QString &givenPath)
{
    if (givenPath.isEmpty() || !isTemplateFile(givenPath))
        return std::nullopt;
    // One file is one template however its path was spelled: its row and its tab are found by
    // the path's one spelling.
    const QString path = CacheHelper::canonicalFilePath(givenPath);
    std::optional<TemplateBean> read = TemplateFile::read(path);
    if (!read)
        return std::nullopt;
    TemplateBean record = std::move(*read);
    // A file from elsewhere may name a local picture; only embedded bytes or a web address count.
    if (record.backgroundData.isEmpty() && !isWebAddress(record.background))
        record.background.clear();
    record.db_filePath = path;
    record.db_local = 1;
    const std::optional<TemplateBean> row = CacheDBUtil::queryTemplateOfFile(path);
    // A row's title may differ from the file's name (renamed in the label settings): the row is what
    // the lists show and what a save writes back.
    record.title = row ? row->title : CacheHelper::fileBaseNameWithoutExtension(path);
    record.db_id = row ? row->db_id : QString();
    record.db_ctimestamp = row ? row->db_ctimestamp : 0;
    record.id = row ? row->id : QString();
    // The file's own marks describe where it came from, not this installation: a print record, an
    // upload done elsewhere, or a library template ("PUBLIC") whose cloud id is gone would each keep
    // the template from ever uploading. Only a row of ours vouches for them.
    record.printRecord = false;
    record.localFileError = false;
    record.db_saveNet = row ? row->db_saveNet : 0;
    record.db_saveNetErrorTimes = row ? row->db_saveNetErrorTimes : 0;
    record.visibility = row ? row->visibility : QString();
    return record;
}

void ShareUtil::push()
{
    const QString path = pending();
    pending().clear();
    AppHost *host = AppHost::installed();
    if (!host || path.isEmpty() || !isTemplateFile(path))
        return;
    if (const std::optional<TemplateBean> record = readTemplateFile(path))
        host->openTemplate(*record);
    else
        host->showUnopenedFile(path);
}
