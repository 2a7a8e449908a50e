/*
 * Reads the presigned form and derives from it the address to post to and the address to read from
 * later.
 */
#include "OssBean.h"

#include "NetJsonExtension.h"

#include <stdexcept>

OssBean OssBean::fromJson(const Json &json)
{
    // The readers below would turn a non-object into empty fields, so it is rejected here before
    // an upload could start without an address.
    if (!json.is_object())
        throw std::invalid_argument("presigned form is not a JSON object");
    OssBean bean;
    bean.bucket = NetJsonExtension::getString(json, "bucket");
    bean.endpoint = NetJsonExtension::getString(json, "endpoint");
    bean.key = NetJsonExtension::getString(json, "key");
    bean.presigned = NetJsonExtension::getJsonObject(json, "presigned");
    bean.prefix = NetJsonExtension::getString(json, "prefix");
    return bean;
}

Json OssBean::toJson() const
{
    return Json{{"bucket", bucket.toStdString()},
                {"endpoint", endpoint.toStdString()},
                {"key", key.toStdString()},
                {"presigned", presigned},
                {"prefix", prefix.toStdString()}};
}

QString OssBean::uploadAddress() const
{
    return endpoint + QLatin1Char('/') + bucket;
}

QString OssBean::storedAddress() const
{
    // With key "k", prefix "P" gives "P/k"; without a prefix, endpoint "E" and bucket "b" give
    // "E/b/k".
    return (prefix.isEmpty() ? uploadAddress() : prefix) + QLatin1Char('/') + key;
}
