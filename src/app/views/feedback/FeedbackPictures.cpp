/*
 * Turns a file the user picks into picture bytes, and uploads a list of pictures one at a time.
 * The state of an upload lives in a shared UploadRun that the pending callback keeps alive. The
 * caller gets the full list of addresses, std::nullopt at the first failure, or no call at all if
 * the context it gave is destroyed.
 */
#include "FeedbackPictures.h"

#include "AppTranslation.h"
#include "PickUtil.h"
#include "RequestUploadClient.h"
#include "TimeUtil.h"
#include "design/dialog/BWDialogHelper.h"

#include <QFileInfo>
#include <QImage>
#include <QPointer>

#include <memory>

namespace {

struct UploadRun
{
    QList<QByteArray> pictures;
    QStringList addresses;
    QPointer<const QObject> context;
    // A null QPointer looks the same whether no context was given or the context has been
    // destroyed; this flag tells the two apart.
    bool hasContext = false;
    std::function<void(std::optional<QStringList>)> done;
};

// The number of addresses is also the index of the next picture: with three pictures and one
// address, pictures.at(1) goes out next. An empty list is answered at once with an empty list and
// no request.
void uploadNext(const std::shared_ptr<UploadRun> &run)
{
    if (run->hasContext && !run->context)
        return;
    if (run->addresses.size() == run->pictures.size()) {
        run->done(run->addresses);
        return;
    }
    const QByteArray &bytes = run->pictures.at(run->addresses.size());
    RequestUploadClient::uploadFileData(bytes, QString::number(TimeUtil::now_timestamp()), run->context.data(),
                                        [run](const QString &address) {
                                            if (address.isEmpty()) {
                                                run->done(std::nullopt);
                                                return;
                                            }
                                            run->addresses << address;
                                            uploadNext(run);
                                        });
}

} // namespace

void FeedbackPictures::pick(const QObject *context, std::function<void(QByteArray)> done)
{
    PickUtil::pickImage(context, [done = std::move(done)](std::optional<QString> path) {
        if (!path)
            return;
        const PickedBytes picked = PickUtil::readBounded(*path, maxBytes);
        // Tested first, so that a file over the cap gets its own message.
        if (picked.outcome == PickedBytes::Outcome::tooLarge) {
            BWDialogHelper::showToast(translate("hint_feedback_img_too_large"));
            return;
        }
        // The file dialog's filter goes by the name only: the bytes must decode as a picture, or
        // the thumbnail stays blank and the service receives something that is no picture.
        if (picked.bytes.isEmpty() || QImage::fromData(picked.bytes).isNull()) {
            BWDialogHelper::showToast(translate(QStringLiteral("hint_feedback_img_unreadable"), {QFileInfo(*path).fileName()}));
            return;
        }
        done(picked.bytes);
    });
}

void FeedbackPictures::upload(const QList<QByteArray> &pictures, const QObject *context,
                              std::function<void(std::optional<QStringList>)> done)
{
    auto run = std::make_shared<UploadRun>();
    run->pictures = pictures;
    run->context = context;
    run->hasContext = context != nullptr;
    run->done = std::move(done);
    uploadNext(run);
}
