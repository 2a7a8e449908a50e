/*
 * Saves a template to the service as a chain of requests: if asked for, a copy of a public
 * template into the account, then the background, the cover and the document, and last the modify
 * request that carries the addresses of the uploads. Each step starts the next from its callback,
 * so they run one after another, and a step that fails ends the chain with std::nullopt. The
 * record is shared with the caller, while the addresses travel from step to step as parameters.
 */
#include "TemplateNetSave.h"

#include "NetClient.h"
#include "RequestUploadClient.h"
#include "ServiceApi.h"

#include <QUrl>

namespace {

ServiceRequest modifyRequest(const TemplateBean &record, const QString &coverUrl, const QString &linkUrl,
                             const QString &backgroundUrl)
{
    TemplateModifyFields fields;
    fields.id = record.id;
    fields.title = record.title;
    fields.coverUrl = coverUrl;
    fields.linkUrl = linkUrl;
    fields.tags = record.tagNames();
    fields.classifications = record.classificationIds();
    fields.specificationId = record.specification_id;
    // Type 0 gives false; 1, 2 or another value gives true.
    fields.circle = record.type != 0;
    fields.width = record.width;
    fields.height = record.height;
    fields.backgroundUrl = backgroundUrl;
    fields.columnCount = record.column_count;
    fields.columnGap = record.column_gap;
    fields.backgroundColor = record.background_color;
    return ServiceApi::templateModify(fields);
}

// One save in progress. It must be owned by a shared_ptr before start runs, since shared_from_this
// throws otherwise. run keeps no pointer to it, so the one captured in each callback is what keeps
// it alive between steps.
class NetSaveRun : public std::enable_shared_from_this<NetSaveRun>
{
public:
    NetSaveRun(std::shared_ptr<TemplateBean> record, TemplateNetSaveSteps steps, const QObject *context,
               TemplateNetSave::Done done)
        : m_record(std::move(record))
        , m_steps(std::move(steps))
        , m_context(context)
        , m_done(std::move(done))
    {}

    void start()
    {
        if (m_steps.copyPublic)
            copyIntoAccount();
        else
            uploadBackground();
    }

private:
    void fail() { m_done(std::nullopt); }

    // Comes first because the modify request names the template by the record's id, which must be
    // the copy's by then. keepCopy sees the new id before the record changes; if it returns false,
    // or the service gives no id, the run fails with the record untouched.
    void copyIntoAccount()
    {
        netClient().send<TemplateBean>(ServiceApi::templateCopyPublic(m_record->id), &TemplateBean::fromServiceJson,
                                       m_context, [self = shared_from_this()](std::optional<TemplateBean> copy) {
                                           if (!copy || copy->id.isEmpty()
                                               || (self->m_steps.keepCopy && !self->m_steps.keepCopy(copy->id))) {
                                               self->fail();
                                               return;
                                           }
                                           // The caller sees these changes through the shared
                                           // record, and they stay even when a later step fails.
                                           self->m_record->id = copy->id;
                                           self->m_record->visibility = TemplateBean::privateVisibility;
                                           self->uploadBackground();
                                       });
    }

    void uploadBackground()
    {
        if (!m_record->backgroundData.isEmpty()) {
            RequestUploadClient::uploadFileData(m_record->backgroundData, QStringLiteral("background.png"), m_context,
                                                [self = shared_from_this()](const QString &address) {
                                                    // An empty address means the upload failed. That
                                                    // ends the run only when backgroundRequired is set;
                                                    // otherwise the save goes on with an empty
                                                    // background address.
                                                    if (address.isEmpty() && self->m_steps.backgroundRequired)
                                                        self->fail();
                                                    else
                                                        self->uploadCover(address);
                                                });
        } else {
            const QString &background = m_record->background;
            // A picture already on the web keeps its address without an upload; other text, such
            // as "C:/a.png", is sent as empty.
            uploadCover(TemplateNetSave::isWebAddress(background) ? background : QString());
        }
    }

    void uploadCover(const QString &backgroundUrl)
    {
        // uploadDocument dereferences editJsonString without a test of its own and depends on this
        // check. The cover upload lies between the two, so the owner of the shared record must not
        // reset that field during a run.
        if (m_record->editCoverData.isEmpty() || m_record->editJsonString.value_or(QString()).isEmpty()) {
            fail();
            return;
        }
        RequestUploadClient::uploadFileData(m_record->editCoverData, QStringLiteral("cover.png"), m_context,
                                            [self = shared_from_this(), backgroundUrl](const QString &coverUrl) {
                                                if (coverUrl.isEmpty())
                                                    self->fail();
                                                else
                                                    self->uploadDocument(backgroundUrl, coverUrl);
                                            });
    }

    void uploadDocument(const QString &backgroundUrl, const QString &coverUrl)
    {
        RequestUploadClient::uploadFileString(*m_record->editJsonString, QStringLiteral("json.json"), m_context,
                                              [self = shared_from_this(), backgroundUrl, coverUrl](const QString &linkUrl) {
                                                  if (linkUrl.isEmpty())
                                                      self->fail();
                                                  else
                                                      self->modify(backgroundUrl, coverUrl, linkUrl);
                                              });
    }

    void modify(const QString &backgroundUrl, const QString &coverUrl, const QString &linkUrl)
    {
        netClient().send<TemplateBean>(modifyRequest(*m_record, coverUrl, linkUrl, backgroundUrl),
                                       &TemplateBean::fromServiceJson, m_context,
                                       [self = shared_from_this()](std::optional<TemplateBean> reply) {
                                           // A reply without an id counts as a failure; otherwise
                                           // the record takes the id before `done` hears of it.
                                           if (!reply || reply->id.isEmpty()) {
                                               self->fail();
                                               return;
                                           }
                                           self->m_record->id = reply->id;
                                           self->m_done(reply->id);
                                       });
    }

    std::shared_ptr<TemplateBean> m_record;
    TemplateNetSaveSteps m_steps;
    // Not owned; handed on to each request and upload.
    const QObject *m_context;
    TemplateNetSave::Done m_done;
};

} // namespace

void TemplateNetSave::run(const std::shared_ptr<TemplateBean> &record, TemplateNetSaveSteps steps,
                          const QObject *context, Done done)
{
    std::make_shared<NetSaveRun>(record, std::move(steps), context, std::move(done))->start();
}

bool TemplateNetSave::isWebAddress(const QString &text)
{
    // Strict mode refuses malformed text instead of repairing it, and the host test turns away
    // "https:/a", which has a scheme but no host.
    const QUrl address(text, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() && (scheme == u"https" || scheme == u"http");
}
