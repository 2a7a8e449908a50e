// Presigned uploads against the fake service and its storage: the form's order, no header of the
// service on the storage request, the stored address and the failures.
#include "NetServiceFixture.h"

#include "CacheUtil.h"
#include "CacheHelper.h"
#include "FakeEndpoints.h"
#include "RequestUploadClient.h"
#include "SessionToken.h"

#include <QFile>

// Runs uploads through the real client against scripted endpoints. Each upload takes two requests:
// one to the service for a presigned form, then a multipart POST of that form and the file to the
// storage path, which the fake service also answers.
class UploadTest : public NetServiceTest
{
protected:
    void SetUp() override
    {
        NetServiceTest::SetUp();
        scriptServiceEndpoints(service);
    }

    QString upload(const std::function<void(RequestUploadClient::Done)> &start)
    {
        std::optional<QString> address;
        start([&address](const QString &stored) { address = stored; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return address.has_value(); }, 10000));
        return address.value_or(QStringLiteral("<none>"));
    }

    QList<RecordedRequest> storageRequests() const { return service.requestsTo(QLatin1String(fakeStoragePath)); }

    QString storage() const { return service.baseUrl() + QStringLiteral("/storage/vellora-bucket"); }
};

TEST_F(UploadTest, FormFieldsInOrderWithoutServiceHeaders)
{
    CacheUtil::setFirst(); // version and device headers on service requests too
    SessionToken::setToken(QStringLiteral("secret-token"));
    const QString address = upload([](auto done) {
        // The length is given because the data holds a zero byte: read as a C string it would end
        // after 4 of its 6 bytes. The same 6 bytes are expected in the file part below.
        RequestUploadClient::uploadFileData(QByteArray("\x89PNG\x00\x01", 6), QStringLiteral("cover.png"), nullptr, done);
    });
    EXPECT_EQ(address, storage() + QStringLiteral("/uploads/fake-object")) << "an empty prefix gives endpoint/bucket/key";

    const QList<RecordedRequest> presigned = service.requestsTo(QStringLiteral("/api/v1/oss/presigned"));
    ASSERT_EQ(presigned.size(), 1);
    EXPECT_EQ(presigned.first().body, QByteArray(R"({"filename":"cover.png"})"));
    EXPECT_EQ(presigned.first().header("Authorization"), QByteArray("secret-token"));

    const QList<RecordedRequest> stored = storageRequests();
    ASSERT_EQ(stored.size(), 1);
    const RecordedRequest &sent = stored.first();
    EXPECT_EQ(sent.method, QStringLiteral("POST"));
    EXPECT_FALSE(sent.header("Authorization").has_value());
    // The x-amz-signature value belongs in the form body, so no header name starting with x- may
    // appear on the storage request, the service's version and device headers included.
    for (const QByteArray &name : sent.headerNames())
        EXPECT_FALSE(name.startsWith("x-")) << name.constData();
    const QList<FormPart> parts = multipartParts(sent);
    // The order matters: S3-style form uploads ignore fields that come after the file, so the file
    // has to be the last part.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0].name, "policy");
    EXPECT_EQ(parts[0].body, "fake-policy");
    EXPECT_EQ(parts[1].name, "x-amz-signature");
    EXPECT_EQ(parts[1].body, "fake-signature");
    EXPECT_EQ(parts[2].name, "key");
    EXPECT_EQ(parts[2].body, "uploads/fake-object");
    EXPECT_EQ(parts[3].name, "file");
    EXPECT_EQ(parts[3].fileName, "cover.png");
    EXPECT_EQ(parts[3].body, QByteArray("\x89PNG\x00\x01", 6));
    EXPECT_TRUE(host.toasts.isEmpty());
}

TEST_F(UploadTest, PrefixAndStorageAnswers)
{
    Json form = fakePresignedForm(service);
    form["prefix"] = "https://cdn.example.com/files";
    // Answers one request only. The second upload below gets the ordinary form again and fails for
    // the storage answer alone.
    service.replyOnce(QStringLiteral("POST"), QStringLiteral("/api/v1/oss/presigned"), FakeReply::envelope(form));
    EXPECT_EQ(upload([](auto done) { RequestUploadClient::uploadFileString(QStringLiteral("{}"), QStringLiteral("json.json"), nullptr, done); }),
              QStringLiteral("https://cdn.example.com/files/uploads/fake-object"));

    // The presigned form is granted but the storage refuses the file. The caller gets an empty
    // address, and the user sees the general network message, not the storage's own text.
    service.reply(QStringLiteral("POST"), QLatin1String(fakeStoragePath), FakeReply::text(403, "denied"));
    EXPECT_EQ(upload([](auto done) { RequestUploadClient::uploadFileString(QStringLiteral("{}"), QStringLiteral("json.json"), nullptr, done); }),
              QString());
    EXPECT_EQ(host.toasts, QStringList{QStringLiteral("Network error, please check your network and try again")});
}

TEST_F(UploadTest, FailedPresignedFormSendsNothingToStorage)
{
    // Here the envelope carries error code 1 with a message, and that message is what the user
    // sees. Without a form there is no storage address, so the upload ends after the first
    // request.
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/oss/presigned"), FakeReply::envelope(nullptr, 1, QStringLiteral("quota")));
    EXPECT_EQ(upload([](auto done) { RequestUploadClient::uploadFileData("x", QStringLiteral("a.png"), nullptr, done); }), QString());
    EXPECT_TRUE(storageRequests().isEmpty());
    EXPECT_EQ(host.toasts, QStringList{QStringLiteral("quota")});
}

TEST_F(UploadTest, InsecureStorageAddressIsRefused)
{
    Json form = fakePresignedForm(service);
    // A plain http address on an outside host. The form itself is granted, so the refusal comes
    // from the client's check of the endpoint; the caller gets an empty address and the user one
    // message.
    form["endpoint"] = "http://storage.example.com";
    service.replyOnce(QStringLiteral("POST"), QStringLiteral("/api/v1/oss/presigned"), FakeReply::envelope(form));
    EXPECT_EQ(upload([](auto done) { RequestUploadClient::uploadFileData("x", QStringLiteral("a.png"), nullptr, done); }), QString());
    EXPECT_EQ(host.toasts.size(), 1);
}

TEST_F(UploadTest, UploadFromPathAsTextOrBytes)
{
    const QString folder = CacheHelper::cachePath();
    const QString vqz = folder + QStringLiteral("/shelf.vqz");
    const QString png = folder + QStringLiteral("/pic.png");
    // The two files take different routes: the .vqz holds text with a two-byte UTF-8 letter, the
    // .png holds bytes such as 0xFF that are not valid UTF-8 and would be changed by a conversion
    // to text and back.
    ASSERT_TRUE(CacheHelper::writeFile(vqz, QStringLiteral("{\"title\":\"Shelf ü\"}")));
    ASSERT_TRUE(CacheHelper::writeFile(png, QByteArray("\x89PNG\r\n\x1a\n\xff", 9)));

    EXPECT_FALSE(upload([&](auto done) { RequestUploadClient::uploadFilePath(vqz, nullptr, done); }).isEmpty());
    EXPECT_FALSE(upload([&](auto done) { RequestUploadClient::uploadFilePath(png, nullptr, done); }).isEmpty());
    ASSERT_EQ(storageRequests().size(), 2);
    // The file is the last form part, and its name is the last piece of the path, without the
    // folder.
    const FormPart text = multipartParts(storageRequests()[0]).last();
    EXPECT_EQ(text.fileName, "shelf.vqz");
    EXPECT_EQ(QString::fromUtf8(text.body), QStringLiteral("{\"title\":\"Shelf ü\"}"));
    const FormPart bytes = multipartParts(storageRequests()[1]).last();
    EXPECT_EQ(bytes.fileName, "pic.png");
    EXPECT_EQ(bytes.body, QByteArray("\x89PNG\r\n\x1a\n\xff", 9));

    // The two good uploads left requests behind; they are cleared so that the emptiness check
    // below speaks only for the missing and the empty path.
    service.clearRequests();
    EXPECT_EQ(upload([&](auto done) { RequestUploadClient::uploadFilePath(folder + QStringLiteral("/missing.png"), nullptr, done); }), QString());
    EXPECT_EQ(upload([](auto done) { RequestUploadClient::uploadFilePath(QString(), nullptr, done); }), QString());
    EXPECT_TRUE(service.requests().isEmpty()) << "nothing is sent for a missing or empty path";

    // The general entry point with a path as its data and no file name: the name is then taken
    // from the path.
    EXPECT_FALSE(upload([&](auto done) { RequestUploadClient::uploadFile(png, QString(), RequestUploadClientType::path, nullptr, done); }).isEmpty());
    EXPECT_EQ(multipartParts(storageRequests().last()).last().fileName, "pic.png");
}
