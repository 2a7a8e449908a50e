#pragma once
// The presigned upload form of "/api/v1/oss/presigned": where to post the file and the form fields
// the storage expects, in the order the service sent them.

#include "JsonText.h"

#include <QString>

struct OssBean
{
    QString bucket;
    QString endpoint;
    QString key;
    Json presigned = Json::object();
    QString prefix;

    static OssBean fromJson(const Json &json);
    Json toJson() const;

    // endpoint/bucket: where the form is posted.
    QString uploadAddress() const;
    // Where the stored file is read afterwards: prefix (or endpoint/bucket) followed by the key.
    QString storedAddress() const;
};
