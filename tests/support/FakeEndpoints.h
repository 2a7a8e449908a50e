#pragma once
// The maker's service as the fake knows it: every endpoint with a default success reply, the
// object storage that takes presigned uploads, and the reading of an upload's multipart form.

#include "FakeService.h"

#include <QByteArray>
#include <QList>

struct FakeEndpoint
{
    QString method;
    QString path;
    Json data; // the payload of the default success envelope
};

// Every endpoint of the service, in the order of the endpoint table.
const QList<FakeEndpoint> &fakeServiceEndpoints();

// Where the default presigned form sends files, under the fake's own address.
inline constexpr const char fakeStoragePath[] = "/storage/vellora-bucket";

// Scripts every endpoint with its default reply; the presigned form points at the fake's storage,
// which answers 204.
void scriptServiceEndpoints(FakeService &service);
Json fakePresignedForm(const FakeService &service);

struct FormPart
{
    QByteArray name;
    QByteArray fileName; // empty for a plain field
    QByteArray contentType;
    QByteArray body;
};

// The parts of a multipart/form-data request in their order; empty when the body is no such form.
QList<FormPart> multipartParts(const RecordedRequest &request);
