/*
 * Uploads run in two requests: the service is asked for a presigned form, then uploadBytes posts
 * that form with the file to the storage address it names. Paths, bytes and texts are all reduced
 * to bytes before that point. A source that cannot be read sends nothing and ends through
 * finishLater. The caller receives the stored address only when the post reports no error, and the
 * empty text otherwise.
 */
#include "RequestUploadClient.h"

#include "CacheHelper.h"
#include "ServiceApi.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QTimer>

namespace {

QByteArray formName(const QString &name)
{
    QByteArray quoted = name.toUtf8();
    // Backslashes are doubled first; after the quotes, the backslash added before each quote would
    // be doubled as well. Line breaks are dropped because one would end the header line early.
    quoted.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "").replace('\n', "");
    return quoted;
}

QHttpPart formField(const QString &name, const QByteArray &value)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + formName(name) + '"');
    part.setBody(value);
    return part;
}

// A text goes in bare, since its JSON form would add quotes that become part of the value. Other
// kinds go as their JSON, so the number 5 is sent as 5.
QByteArray fieldValue(const Json &value)
{
    if (value.is_string())
        return QByteArray::fromStdString(value.get<std::string>());
    return QByteArray::fromStdString(jsontext::encode(value));
}

QHttpMultiPart *buildForm(const OssBean &oss, const QByteArray &bytes, const QString &fileName)
{
    // Created without a parent: postForm takes ownership, deleting the form when it refuses the
    // address and otherwise tying it to the reply.
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : oss.presigned.items())
        form->append(formField(QString::fromStdString(name), fieldValue(value)));
    form->append(formField(QStringLiteral("key"), oss.key.toUtf8()));
    QHttpPart file;
    file.setRawHeader("Content-Disposition", "form-data; name=\"file\"; filename=\"" + formName(fileName) + '"');
    file.setRawHeader("Content-Type", "application/octet-stream");
    file.setBody(bytes);
    // The file stays last, after the presigned fields and the key, because object storage that
    // accepts form posts commonly ignores fields that follow the file.
    form->append(file);
    return form;
}

// Ends the upload later, never inside the caller's own call.
void finishLater(const QObject *context, RequestUploadClient::Done done, const QString &address = QString())
{
    // A QPointer is null both when no context was given and when the context has died. hasContext
    // tells the two apart: without a context the callback still runs, with a dead one it is
    // dropped.
    QTimer::singleShot(0, &netClient(), [watched = QPointer<const QObject>(context), hasContext = context != nullptr,
                                         done = std::move(done), address] {
        if (!hasContext || watched)
            done(address);
    });
}

void uploadBytes(const QByteArray &bytes, const QString &fileName, const QObject *context, RequestUploadClient::Done done)
{
    RequestUploadClient::getUploadFileUrl(fileName, context, [bytes, fileName, context, done = std::move(done)](std::optional<OssBean> oss) {
        if (!oss) {
            done(QString());
            return;
        }
        // The form goes to uploadAddress, but the caller is told storedAddress. It is copied into
        // the callback now, because the presigned answer is gone by the time the post finishes.
        netClient().postForm(QUrl(oss->uploadAddress()), buildForm(*oss, bytes, fileName), context,
                             [address = oss->storedAddress(), done](std::optional<NetException> error) {
                                 done(error ? QString() : address);
                             });
    });
}

} // namespace

void RequestUploadClient::getUploadFileUrl(const QString &fileName, const QObject *context, NetClient::Done<OssBean> done)
{
    netClient().send<OssBean>(ServiceApi::ossPresigned(fileName), &OssBean::fromJson, context, std::move(done));
}

void RequestUploadClient::uploadFile(const std::variant<QString, QByteArray> &value, const QString &fileName,
                                     RequestUploadClientType type, const QObject *context, Done done)
{
    switch (type) {
    case RequestUploadClientType::path: {
        // Bytes passed with type path count as an empty path, so nothing is sent.
        const QString path = std::holds_alternative<QString>(value) ? std::get<QString>(value) : QString();
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            finishLater(context, std::move(done));
            return;
        }
        // The name comes from the path here; the fileName argument is not used for this type.
        uploadBytes(file.readAll(), CacheHelper::fileBaseName(path), context, std::move(done));
        return;
    }
    case RequestUploadClientType::data:
        uploadBytes(std::holds_alternative<QByteArray>(value) ? std::get<QByteArray>(value) : QByteArray(), fileName, context,
                    std::move(done));
        return;
    case RequestUploadClientType::string:
        uploadBytes(std::holds_alternative<QString>(value) ? std::get<QString>(value).toUtf8() : QByteArray(), fileName, context,
                    std::move(done));
        return;
    }
}

void RequestUploadClient::uploadFileData(const QByteArray &bytes, const QString &fileName, const QObject *context, Done done)
{
    uploadFile(bytes, fileName, RequestUploadClientType::data, context, std::move(done));
}

void RequestUploadClient::uploadFileString(const QString &text, const QString &fileName, const QObject *context, Done done)
{
    uploadFile(text, fileName, RequestUploadClientType::string, context, std::move(done));
}

void RequestUploadClient::uploadFilePath(const QString &path, const QObject *context, Done done)
{
    // The content's kind picks the route: text is encoded as UTF-8 again on its way through
    // uploadFileString, bytes go up as they were read.
    const std::optional<FileContent> content = path.isEmpty() ? std::nullopt : CacheHelper::readFile(path);
    if (!content) {
        finishLater(context, std::move(done));
        return;
    }
    const QString name = CacheHelper::fileBaseName(path);
    if (std::holds_alternative<QString>(*content))
        uploadFileString(std::get<QString>(*content), name, context, std::move(done));
    else
        uploadFileData(std::get<QByteArray>(*content), name, context, std::move(done));
}
