/*
 * Gives template rows their JSON, readable text and hash forms. Both toString methods share
 * describe, which picks a text overload by each field's type, so full and partial rows print in
 * the same layout. The columns are listed by hand in describe, toJson and qHash, while the
 * defaulted comparison in the header follows the struct itself; a new column has to be added to
 * each list.
 */
#include "TemplateRow.h"

#include <QStringList>

namespace {

QString text(const QString &value) { return value; }
QString text(qint64 value) { return QString::number(value); }
QString text(int value) { return QString::number(value); }
QString text(double value) { return QString::fromStdString(jsontext::formatDouble(value)); }
// Without this overload a bool would be promoted to int and print as 1 or 0.
QString text(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// The overloads for plain numbers and bool must stay above this template: argument-dependent
// lookup finds nothing for built-in types, so later ones would not be seen.
template<class T>
QString text(const std::optional<T> &value)
{
    return value ? text(*value) : QStringLiteral("absent");
}

template<class Row>
QString describe(const char *head, const Row &row)
{
    const QStringList columns = {
        QStringLiteral("id: ") + text(row.id),
        QStringLiteral("title: ") + text(row.title),
        QStringLiteral("fileDir: ") + text(row.fileDir),
        QStringLiteral("fileName: ") + text(row.fileName),
        QStringLiteral("fileInternal: ") + text(row.fileInternal),
        QStringLiteral("timestamp: ") + text(row.timestamp),
        QStringLiteral("width: ") + text(row.width),
        QStringLiteral("height: ") + text(row.height),
        QStringLiteral("saveNet: ") + text(row.saveNet),
        QStringLiteral("saveNetErrorTimes: ") + text(row.saveNetErrorTimes),
        QStringLiteral("netId: ") + text(row.netId),
    };
    // A partial row holding only id 5 starts "TemplatesCompanion(id: 5, title: absent, ".
    return QLatin1String(head) + QLatin1Char('(') + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

Json Template::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["title"] = jsontext::fromQString(title);
    json["fileDir"] = jsontext::fromQString(fileDir);
    json["fileName"] = jsontext::fromQString(fileName);
    json["fileInternal"] = fileInternal;
    json["timestamp"] = timestamp;
    json["width"] = width;
    json["height"] = height;
    json["saveNet"] = saveNet;
    json["saveNetErrorTimes"] = saveNetErrorTimes;
    json["netId"] = jsontext::fromQString(netId);
    return json;
}

QString Template::toString() const
{
    return describe("Template", *this);
}

QString TemplatesCompanion::toString() const
{
    return describe("TemplatesCompanion", *this);
}

size_t qHash(const Template &row, size_t seed)
{
    // Takes in the same fields as the equality operator, so equal rows hash alike under one seed.
    return qHashMulti(seed, row.id, row.title, row.fileDir, row.fileName, row.fileInternal, row.timestamp, row.width, row.height,
                      row.saveNet, row.saveNetErrorTimes, row.netId);
}
