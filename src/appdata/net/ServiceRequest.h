#pragma once
// One request of the maker's service as the endpoint table fixes it: method, path, the fields
// (query parameters of a GET, the JSON body of a POST, in their order) and whether a failure may
// show the error toast.

#include "JsonText.h"

#include <QByteArray>
#include <QString>

struct ServiceRequest
{
    QByteArray method = "GET";
    QString path;
    Json fields = Json::object();
    bool showErrorToast = true;

    bool isGet() const { return method == "GET"; }
};
