#pragma once
// One row of the "template" and "record" tables, and the partial row of inserts and updates.

#include "JsonText.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

struct Template
{
    qint64 id = 0;
    QString title;
    QString fileDir;
    QString fileName;
    bool fileInternal = false; // the file lies inside the application folder
    qint64 timestamp = 0;      // ms since the epoch; the lists' sort key
    double width = 0.0;        // mm
    double height = 0.0;       // mm
    int saveNet = 0;           // 0 pending, 1 uploading, 2 uploaded or not to upload
    int saveNetErrorTimes = 0;
    QString netId;

    bool operator==(const Template &other) const = default;
    Json toJson() const;
    QString toString() const;
};

size_t qHash(const Template &row, size_t seed = 0);

// A partial row: each column present with a value, or absent.
struct TemplatesCompanion
{
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> fileDir;
    std::optional<QString> fileName;
    std::optional<bool> fileInternal;
    std::optional<qint64> timestamp;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<int> saveNet;
    std::optional<int> saveNetErrorTimes;
    std::optional<QString> netId;

    bool operator==(const TemplatesCompanion &other) const = default;
    QString toString() const;
};
