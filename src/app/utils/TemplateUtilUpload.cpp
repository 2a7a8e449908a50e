// One upload of TemplateUtil: a library template is first copied into the user's space, then the
// background, the cover and the label document go to storage, then the template itself.
#include "TemplateUtil.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "EventBus.h"
#include "NetClient.h"
#include "RequestUploadClient.h"
#include "ServiceApi.h"
#include "TemplateFile.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

namespace {

const QString privateVisibility = QStringLiteral("PRIVATE");
const QString publicVisibility = QStringLiteral("PUBLIC");

// A background named by a web address is already stored somewhere; anything else is a local file.
bool isWebAddress(const QString &text)
{
    const QUrl address(text, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() && (scheme == u"https" || scheme == u"http");
}

ServiceRequest modifyRequest(const TemplateBean &record, const QString &coverUrl, const QString &linkUrl, const QString &backgroundUrl)
{
    TemplateModifyFields fields;
    fields.id = record.id;
    fields.title = record.title;
    fields.coverUrl = coverUrl;
    fields.linkUrl = linkUrl;
    fields.tags = record.tagNames();
    fields.classifications = record.classificationIds();
    fields.specificationId = record.specification_id;
    fields.circle = record.type != 0;
    fields.width = record.width;
    fields.height = record.height;
    fields.backgroundUrl = backgroundUrl;
    fields.columnCount = record.column_count;
    fields.columnGap = record.column_gap;
    fields.backgroundColor = record.background_color;
    return ServiceApi::templateModify(fields);
}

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
        if (m_record->visibility == publicVisibility)
            copyIntoAccount();
        else
            uploadBackground();
    }

private:
    // A library template is never changed itself: without a copy of its own there is no upload.
    void copyIntoAccount()
    {
        netClient().send<TemplateBean>(ServiceApi::templateCopyPublic(m_record->id), &TemplateBean::fromServiceJson, m_context,
                                       [self = shared_from_this()](std::optional<TemplateBean> copy) {
                                           if (!copy || copy->id.isEmpty() || !self->keepCopy(copy->id)) {
                                               self->m_done(false);
                                               return;
                                           }
                                           self->uploadBackground();
                                       });
    }

    // The row and the file both name the copy, so that no later run copies the library template
    // again. The row goes first: a file calling itself private while its row still held the
    // library template's id would have the next run upload over the library template.
    bool keepCopy(const QString &copyId)
    {
        if (const std::optional<qint64> rowId = m_record->rowId();
            rowId && CacheUtil::dbUpdateTemplate(*rowId, {.netId = copyId, .timestamp = m_record->db_ctimestamp}) < 1)
            return false;
        m_record->id = copyId;
        m_record->visibility = privateVisibility;
        std::optional<TemplateBean> stored = TemplateFile::read(m_record->db_filePath);
        if (!stored)
            return false;
        stored->id = copyId;
        stored->visibility = privateVisibility;
        if (!TemplateFile::write(m_record->db_filePath, *stored)) {
            qWarning().noquote() << "cannot keep the copy's visibility in" << m_record->db_filePath;
            return false;
        }
        return true;
    }

    void uploadBackground()
    {
        auto next = [self = shared_from_this()](const QString &address) {
            if (address.isEmpty()) {
                self->m_done(false);
                return;
            }
            self->uploadCover(address);
        };
        const QString &background = m_record->background;
        if (!m_record->backgroundData.isEmpty())
            RequestUploadClient::uploadFileData(m_record->backgroundData, QStringLiteral("background.png"), m_context, next);
        else if (background.isEmpty())
            uploadCover(QString());
        else if (isWebAddress(background))
            uploadCover(background);
        else
            RequestUploadClient::uploadFilePath(background, m_context, next);
    }

    void uploadCover(const QString &backgroundUrl)
    {
        if (m_record->editCoverData.isEmpty() || m_record->editJsonString.value_or(QString()).isEmpty()) {
            m_done(false);
            return;
        }
        RequestUploadClient::uploadFileData(m_record->editCoverData, QStringLiteral("cover.png"), m_context,
                                            [self = shared_from_this(), backgroundUrl](const QString &coverUrl) {
                                                if (coverUrl.isEmpty())
                                                    self->m_done(false);
                                                else
                                                    self->uploadDocument(backgroundUrl, coverUrl);
                                            });
    }

    void uploadDocument(const QString &backgroundUrl, const QString &coverUrl)
    {
        RequestUploadClient::uploadFileString(*m_record->editJsonString, QStringLiteral("json.json"), m_context,
                                              [self = shared_from_this(), backgroundUrl, coverUrl](const QString &linkUrl) {
                                                  if (linkUrl.isEmpty())
                                                      self->m_done(false);
                                                  else
                                                      self->modify(backgroundUrl, coverUrl, linkUrl);
                                              });
    }

    void modify(const QString &backgroundUrl, const QString &coverUrl, const QString &linkUrl)
    {
        netClient().send<TemplateBean>(modifyRequest(*m_record, coverUrl, linkUrl, backgroundUrl), &TemplateBean::fromServiceJson,
                                       m_context, [self = shared_from_this()](std::optional<TemplateBean> reply) {
                                           if (!reply || reply->id.isEmpty()) {
                                               self->m_done(false);
                                               return;
                                           }
                                           self->finishUploaded(reply->id);
                                       });
    }

    // The upload counts only once its row says so: a row still "waiting" after a reported success
    // would have the next run upload the template again as a second cloud copy. The record keeps
    // the cloud id either way, so that the retry of this run replaces that copy instead.
    void finishUploaded(const QString &cloudId)
    {
        m_record->id = cloudId;
        if (const std::optional<qint64> rowId = m_record->rowId();
            rowId && CacheUtil::dbUpdateTemplate(*rowId, {.saveNet = 2,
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
