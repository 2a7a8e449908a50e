/*
 * Holds the table of endpoints with their default payloads, loads it into a FakeService as
 * standing success envelopes, and takes an upload's multipart form apart again. The presigned
 * reply and the storage route belong together: the form handed out names an address under the fake
 * itself, so an upload that follows it is recorded there. That address contains the port, so the
 * service has to be listening before the endpoints are scripted. Scripting again puts the defaults
 * back over standing replies set for the same routes.
 */
#include "FakeEndpoints.h"

#include <QRegularExpression>

namespace {

FakeEndpoint endpoint(const char *method, const char *path, Json data)
{
    return FakeEndpoint{QString::fromLatin1(method), QString::fromLatin1(path), std::move(data)};
}

// Reads one quoted parameter out of a header value. The name must follow the start or a semicolon,
// so asking for "name" in `form-data; filename="a.png"; name="file"` gives "file" and not the tail
// of "filename". A parameter that is absent or unquoted gives an empty array.
QByteArray headerParameter(const QByteArray &header, const char *name)
{
    const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*%1=\"((?:[^\"\\\\]|\\\\.)*)\"").arg(QLatin1String(name)));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(header));
    if (!match.hasMatch())
        return {};
    QByteArray value = match.captured(1).toUtf8();
    return value.replace("\\\"", "\"").replace("\\\\", "\\");
}

} // namespace

// The table is built on the first call and kept for the whole run, so the returned reference stays
// valid. A null payload still goes out inside a success envelope, as its "data".
const QList<FakeEndpoint> &fakeServiceEndpoints()
{
    static const Json login = {{"token", "fake-token"}, {"user", Json::object()}, {"access", Json::object()}};
    static const Json page = {{"total", 0}, {"list", Json::array()}};
    static const QList<FakeEndpoint> endpoints = {
        endpoint("POST", "/api/v1/auth/login", login),
        endpoint("POST", "/api/v1/auth/code-login", login),
        endpoint("POST", "/api/v1/auth/third-login", login),
        endpoint("POST", "/api/v1/auth/reset-password", login),
        endpoint("POST", "/api/v1/verify-code/send-verify-code", nullptr),
        endpoint("POST", "/api/v1/user/set-password", nullptr),
        endpoint("GET", "/api/v1/user/inspect", Json::object()),
        endpoint("GET", "/api/v1/user/query-user-setting", Json::object()),
        endpoint("POST", "/api/v1/profile/modify", nullptr),
        endpoint("POST", "/api/v1/oss/presigned", Json::object()),
        endpoint("GET", "/api/v1/template/myself", page),
        endpoint("GET", "/api/v1/template/query", page),
        endpoint("POST", "/api/v1/template/copy", Json{{"id", "fake-copy"}}),
        endpoint("POST", "/api/v1/template/modify", Json{{"id", "fake-template"}}),
        endpoint("POST", "/api/v1/template/update-describe", nullptr),
        endpoint("POST", "/api/v1/template/remove", nullptr),
        endpoint("GET", "/api/v1/classification/structures", Json::array()),
        endpoint("GET", "/api/v1/specification/shapes", Json::array()),
        endpoint("GET", "/api/v1/icon/gather", Json::array()),
        endpoint("GET", "/api/v1/font/group", Json::array()),
        endpoint("GET", "/api/v1/device/structure", Json::array()),
        endpoint("GET", "/api/v1/areas/countries", Json::array()),
        endpoint("GET", "/api/v1/areas/list", Json::array()),
        endpoint("GET", "/api/v1/dictionary/picker", Json::object()),
        endpoint("GET", "/api/v1/tutorial/inspect", Json{{"link", ""}}),
        endpoint("GET", "/api/v1/version/latest", Json::object()),
        endpoint("GET", "/api/v1/banner/show", Json::array()),
        endpoint("GET", "/api/v1/issue/list", Json::array()),
        endpoint("GET", "/api/v1/feedback/feedback-chat-page", page),
        endpoint("POST", "/api/v1/feedback/submit", nullptr),
        endpoint("POST", "/api/v1/chat/modify", nullptr),
        endpoint("POST", "/api/v1/feedback/remove", nullptr),
    };
    return endpoints;
}

// The endpoint is the storage address without its last segment, because the bucket is given apart:
// ".../storage/vellora-bucket" becomes ".../storage", and endpoint, slash and bucket together lead
// back to the scripted storage path.
Json fakePresignedForm(const FakeService &service)
{
    const QString storage = service.baseUrl() + QLatin1String(fakeStoragePath);
    const QString endpoint = storage.left(storage.lastIndexOf(u'/'));
    return Json{{"bucket", "vellora-bucket"},
                {"endpoint", endpoint.toStdString()},
                {"key", "uploads/fake-object"},
                {"presigned", {{"policy", "fake-policy"}, {"x-amz-signature", "fake-signature"}}},
                {"prefix", ""}};
}

void scriptServiceEndpoints(FakeService &service)
{
    for (const FakeEndpoint &entry : fakeServiceEndpoints())
        service.reply(entry.method, entry.path, FakeReply::envelope(entry.data));
    // Must come after the loop: the table holds only an empty object for this route, and the later
    // standing reply replaces the earlier one.
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/oss/presigned"), FakeReply::envelope(fakePresignedForm(service)));
    service.reply(QStringLiteral("POST"), QLatin1String(fakeStoragePath), FakeReply::text(204, QByteArray()));
}

QList<FormPart> multipartParts(const RecordedRequest &request)
{
    const QByteArray contentType = request.header("content-type").value_or(QByteArray());
    const qsizetype at = contentType.indexOf("boundary=");
    if (!contentType.startsWith("multipart/form-data") || at < 0)
        return {};
    // 9 is the length of "boundary=".
    QByteArray boundary = contentType.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;

    QList<FormPart> parts;
    const QByteArray &body = request.body;
    qsizetype position = body.indexOf(delimiter);
    // Each round starts with the position on a delimiter; two dashes right behind it mark the
    // closing one.
    while (position >= 0) {
        position += delimiter.size();
        if (body.mid(position, 2) == "--")
            break;
        position += 2; // CRLF after the delimiter
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", position);
        const qsizetype next = body.indexOf("\r\n" + delimiter, headersEnd);
        // A part without the end of its headers or without a following delimiter voids the whole
        // form, including the parts already read.
        if (headersEnd < 0 || next < 0)
            return {};
        FormPart part;
        for (const QByteArray &line : body.mid(position, headersEnd - position).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const qsizetype colon = trimmed.indexOf(':');
            const QByteArray name = trimmed.left(colon).trimmed().toLower();
            const QByteArray value = trimmed.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = headerParameter(value, "name");
                part.fileName = headerParameter(value, "filename");
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        // The 4 skips the blank line's CRLF CRLF: with the headers ending at 100 and the next
        // delimiter's CRLF at 120, the body is the 16 bytes from 104. The CRLF before the
        // delimiter is not part of the body.
        part.body = body.mid(headersEnd + 4, next - headersEnd - 4);
        parts.append(part);
        // Steps over that CRLF only, so the next round stands on the delimiter itself.
        position = next + 2;
    }
    return parts;
}
