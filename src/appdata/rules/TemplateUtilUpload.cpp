// One upload of TemplateUtil: the cloud steps of TemplateNetSave, with the copy of a library
// template kept in its row and file, and the upload counted once its row is marked; and what the
// other records of an uploaded row take from it.
#include "TemplateUtil.h"

#include "AppEvents.h"
#include "CacheDBUtil.h"
#include "EventBus.h"
#include "TemplateFile.h"
#include "TemplateNetSave.h"

#include <QDebug>

namespace {

class UploadAttempt : public std::enable_shared_from_this<UploadAttempt>
{
public:
    UploadAttempt(std::shared_ptr<TemplateBean> record, const QObject *context, TemplateUtil::Done done)
        : m_record(std::move(record)), m_context(context), m_done(std::move(done))
    {
    }

    void start()
    {
        if (m_record->db_saveNet == 2) {
            m_done(true);
            return;
        }
        m_record->db_saveNet = 1;
        const TemplateNetSaveSteps steps{
            .copyPublic = m_record->visibility == TemplateBean::publicVisibility,
            .keepCopy = [self = shared_from_this()](const QString &copyId) { return self->keepCopy(copyId); },
        };
        TemplateNetSave::run(m_record, steps, m_context, [self = shared_from_this()](std::optional<QString> cloudId) {
            if (cloudId)
                self->finishUploaded(*cloudId);
            else
                self->m_done(false);
        });
    }

private:
    // The row and the file both name the copy, so that no later run copies the library template
    // again. The row goes first: a file calling itself private while its row still held the
    // library template's id would have the next run upload over the library template.
    bool keepCopy(const QString &copyId)
    {
        if (const std::optional<qint64> rowId = m_record->rowId();
            rowId && CacheDBUtil::updateTemplate(*rowId, {.netId = copyId, .timestamp = m_record->db_ctimestamp}) < 1)
            return false;
        m_record->id = copyId;
        m_record->visibility = TemplateBean::privateVisibility;
        std::optional<TemplateBean> stored = TemplateFile::read(m_record->db_filePath);
        if (!stored)
            return false;
        stored->id = copyId;
        stored->visibility = TemplateBean::privateVisibility;
        if (!TemplateFile::write(m_record->db_filePath, *stored)) {
            qWarning().noquote() << "cannot keep the copy's visibility in" << m_record->db_filePath;
            return false;
        }
        return true;
    }

    // The upload counts only once its row says so: a row still "waiting" after a reported success
    // would have the next run upload the template again as a second cloud copy. The record keeps
    // the cloud id either way, so that the retry of this run replaces that copy instead.
    void finishUploaded(const QString &cloudId)
    {
        if (const std::optional<qint64> rowId = m_record->rowId();
            rowId && CacheDBUtil::updateTemplate(*rowId, {.saveNet = 2,
                                                          .saveNetErrorTimes = m_record->db_saveNetErrorTimes,
                                                          .netId = cloudId,
                                                          .timestamp = m_record->db_ctimestamp}) < 1) {
            qWarning().noquote() << "uploaded template" << *rowId << "cannot be marked as uploaded in its row";
            m_done(false);
            return;
        }
        m_record->db_saveNet = 2;
        eventBus().fire(TemplateNetRefreshEvent{});
        eventBus().fire(TemplateUtilLocalRefreshEvent{*m_record});
        m_done(true);
    }

    std::shared_ptr<TemplateBean> m_record;
    const QObject *m_context;
    TemplateUtil::Done m_done;
};

} // namespace

void TemplateUtil::saveToNetData(const std::shared_ptr<TemplateBean> &record, const QObject *context, Done done)
{
    std::make_shared<UploadAttempt>(record, context, std::move(done))->start();
}

bool TemplateUtil::takeUpload(TemplateBean &record, const TemplateBean &uploaded)
{
    if (record.db_id.isEmpty() || record.db_id != uploaded.db_id)
        return false;
    record.id = uploaded.id;
    record.visibility = uploaded.visibility;
    record.db_saveNet = uploaded.db_saveNet;
    record.db_saveNetErrorTimes = uploaded.db_saveNetErrorTimes;
    return true;
}
