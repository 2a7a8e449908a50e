#pragma once
// Uploads of files to object storage through a presigned form: ask the service for the form, then
// post the form's fields, the key and the file straight to the storage, with neither the service's
// headers nor the token. Every upload ends in the stored file's address, or the empty text.

#include "NetClient.h"
#include "OssBean.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <variant>

enum class RequestUploadClientType { path, data, string };

class RequestUploadClient
{
public:
    // The stored file's address; empty on any failure (already shown to the user).
    using Done = std::function<void(const QString &address)>;

    static void getUploadFileUrl(const QString &fileName, const QObject *context, NetClient::Done<OssBean> done);
    // The value is a path (type path), bytes (type data) or a text (type string).
    static void uploadFile(const std::variant<QString, QByteArray> &value, const QString &fileName, RequestUploadClientType type,
                           const QObject *context, Done done);
    static void uploadFileData(const QByteArray &bytes, const QString &fileName, const QObject *context, Done done);
    static void uploadFileString(const QString &text, const QString &fileName, const QObject *context, Done done);
    // Text files (".json", ".txt", ".vqz") go up as their text, others as bytes, under their base
    // name; an empty, missing or unreadable path sends nothing.
    static void uploadFilePath(const QString &path, const QObject *context, Done done);
};
