/*
 * Converts the service's envelope from JSON and back. fromJson takes err through readErr, which
 * NetException also uses on error bodies, so both judge a reply by the same reading.
 */
#include "NetResponse.h"

#include "NetJsonExtension.h"

#include <cmath>

qint64 NetResponse::readErr(const Json &object)
{
    const Json *value = NetJsonExtension::find(object, "err");
    if (!value || value->is_null())
        return -1;
    if (jsontext::isInteger(*value))
        return NetJsonExtension::getInt(object, "err");
    if (value->is_number_float()) {
        const double real = value->get<double>();
        // 1.0 gives 1, while 1.5 gives -1. The bound keeps the cast inside the range of qint64,
        // where an oversized value would be undefined behaviour.
        return std::isfinite(real) && real == std::trunc(real) && std::abs(real) < 1e15 ? qint64(real) : -1;
    }
    if (value->is_string()) {
        bool ok = false;
        // The text " 1 " gives 1; "1.0" does not parse as an integer and gives -1.
        const qint64 number = jsontext::toQString(*value).trimmed().toLongLong(&ok);
        return ok ? number : -1;
    }
    return -1;
}

NetResponse NetResponse::fromJson(const Json &object)
{
    NetResponse response;
    response.err = readErr(object);
    response.msg = NetJsonExtension::getString(object, "msg");
    response.code = NetJsonExtension::getString(object, "code");
    if (const Json *data = NetJsonExtension::find(object, "data"))
        response.data = *data;
    return response;
}

Json NetResponse::toJson() const
{
    Json object = Json::object();
    object["err"] = err;
    object["msg"] = msg.toStdString();
    object["code"] = code.toStdString();
    object["data"] = data;
    return object;
}
