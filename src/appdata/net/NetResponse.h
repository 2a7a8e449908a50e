#pragma once
// The envelope of every service reply: "err" (0 is success), "msg", "code" and the payload "data".

#include "JsonText.h"

#include <QString>

struct NetResponse
{
    qint64 err = -1;
    QString msg;
    QString code;
    Json data;

    static NetResponse fromJson(const Json &object);
    Json toJson() const;

    // An integer counts as itself and a real number as its value; any other kind (absent, null, a
    // non-numeric text, a fraction) counts as failure, -1, so that a service error is never read
    // as success.
    static qint64 readErr(const Json &object);
};
