#pragma once
// The cache-first loading shared by the remote lists: the cached list, else the copy among the
// application's assets, at once; then the service's answer when it is a non-empty list.

#include "BeanFields.h"
#include "NetClient.h"
#include "NetJsonExtension.h"
#include "ServiceRequest.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace remotelist {

// The JSON of "assets/beans/<name>" among the application's resources; nothing when missing or
// unreadable.
std::optional<Json> assetJson(const QString &name);

// A JSON array of records; anything else, or a record that cannot be read, is no list.
template<class T>
QList<T> recordsOf(const std::optional<Json> &json)
{
    QList<T> records;
    if (!json || !json->is_array())
        return records;
    try {
        for (const Json &element : *json)
            records.append(T::fromJson(element));
    } catch (const BeanReadError &) {
        return {};
    }
    return records;
}

template<class T>
QList<T> assetList(const QString &name)
{
    return recordsOf<T>(assetJson(name));
}

// What a list shows without the service: the cached list when it has records, else the asset copy.
template<class T>
QList<T> cachedOrAsset(const std::function<QList<T>()> &readCache, const QString &asset)
{
    if (QList<T> cached = readCache(); !cached.isEmpty())
        return cached;
    return assetList<T>(asset);
}

// The service's list payload: every element must be an object, else the request fails.
template<class T>
QList<T> serviceList(const Json &payload)
{
    return NetJson::getList<T>(payload, &beanfields::element<T>);
}

template<class T>
struct CachedList
{
    QList<T> *current;
    bool *fresh; // nullptr for a list that keeps no fresh flag
    std::function<QList<T>()> readCache;
    std::function<bool(const QList<T> &)> writeCache;
    QString asset;
    bool keepPrevious = false; // an unusable asset keeps the list there was rather than emptying it
};

template<class T>
void loadCacheFirst(const ServiceRequest &request, CachedList<T> list, std::function<void()> finished)
{
    if (list.fresh)
        *list.fresh = false;
    if (QList<T> local = cachedOrAsset(list.readCache, list.asset); !local.isEmpty() || !list.keepPrevious)
        *list.current = std::move(local);
    netClient().send<QList<T>>(request, &serviceList<T>, nullptr, [list, finished = std::move(finished)](std::optional<QList<T>> answer) {
        if (answer && !answer->isEmpty()) {
            *list.current = *answer;
            if (list.fresh)
                *list.fresh = true;
            list.writeCache(*answer);
        }
        finished();
    });
}

} // namespace remotelist
