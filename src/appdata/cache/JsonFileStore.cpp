/*
 * Loads the whole file into memory once, answers reads from there, and writes everything back
 * after each change. The file is not read again, so changes made to it from outside go unseen and
 * are overwritten by the next change.
 */
#include "JsonFileStore.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

JsonFileStore::JsonFileStore(QString path)
    : m_path(std::move(path))
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "settings store unreadable, starting empty:" << m_path;
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // Used when the text decodes but is, for example, an array.
    QString reason = QStringLiteral("not a JSON object");
    std::optional<Json> decoded = jsontext::decode(std::string_view(bytes.constData(), size_t(bytes.size())), &reason);
    if (decoded && decoded->is_object()) {
        m_values = std::move(*decoded);
        return;
    }
    qWarning().noquote() << "settings store" << reason << "- set aside and starting empty:" << m_path;
    const QString aside = m_path + QStringLiteral(".unreadable");
    // Renaming fails when the target exists, so the earlier copy goes first and only the latest is
    // kept.
    QFile::remove(aside);
    QFile::rename(m_path, aside);
}

std::optional<Json> JsonFileStore::value(const std::string &key) const
{
    auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return *found;
}

bool JsonFileStore::set(const std::string &key, Json value)
{
    // Memory changes first: after a failed write the new value is still served until the program
    // ends.
    m_values[key] = std::move(value);
    return persist();
}

bool JsonFileStore::remove(const std::string &key)
{
    m_values.erase(key);
    return persist();
}

bool JsonFileStore::clear()
{
    m_values = Json::object();
    return persist();
}

bool JsonFileStore::persist() const
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "cannot write settings store:" << m_path << file.errorString();
        return false;
    }
    const std::string text = jsontext::encode(m_values);
    file.write(text.data(), qint64(text.size()));
    // Also fails after an earlier write error, leaving the old file untouched.
    if (!file.commit()) {
        qWarning().noquote() << "cannot write settings store:" << m_path << file.errorString();
        return false;
    }
    return true;
}
