#pragma once
// Local storage in a temporary home: HOME, the XDG folders and TMPDIR point into a fresh folder,
// the token lives in an in-memory vault, and an AppHost records what the user would see.

#include "AppHost.h"
#include "JsonText.h"
#include "SessionToken.h"
#include "SqliteDatabase.h"
#include "TemplateBean.h"
#include "TokenVault.h"

#include <gtest/gtest.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// The sqlite3 command's answer to one statement on the template database, rows as "a|b" lines.
QString sqliteCommand(const QString &sql);
// The bytes of a file, "<missing>" when it cannot be read.
QByteArray contentOf(const QString &path);
// The value of a JSON text written in a test (valid JSON).
Json parse(const char *text);

// A second connection that holds the template database's write lock while it lives: reading still
// works, and every change the application makes fails once its wait for the lock has run out.
class DatabaseWriteLock
{
public:
    DatabaseWriteLock();
    bool held() const { return m_held; }

private:
    SqliteDatabase m_connection;
    bool m_held = false;
};

class MemoryTokenVault : public TokenVault
{
public:
    void read(const QString &address, std::function<void(std::optional<QString>)> done) override;
    void write(const QString &address, const QString &token, std::function<void(bool)> done) override;

    // The token kept for the service address in use (SessionToken::tokenAddress).
    std::optional<QString> stored() const;

    QMap<QString, QString> tokens; // by service address
    bool unreadable = false; // a stored value the credential store cannot give back
    bool refusing = false;   // every change is refused, the stored value stays
    int writes = 0;
};

struct UpdateDialogRequest
{
    QString content;
    bool force = false;
    bool showCurrentNotice = false;
    QString version;
};

class RecordingHost : public AppHost
{
public:
    void toast(const QString &text) override { toasts.append(text); }
    void showLoading() override { ++loadingShown; }
    void hideLoading() override { ++loadingHidden; }
    void showLoginDialog() override { ++loginDialogs; }
    QString translate(const QString &key) const override;
    // Answers with the next scripted answer (false when none is left).
    void showAlert(const AlertRequest &request, std::function<void(bool)> answered) override;
    void openTemplate(const TemplateBean &record) override { openedTemplates.append(record); }
    void showUnopenedFile(const QString &path) override { unopenedFiles.append(path); }
    void showUpdateDialog(const QString &content, bool force, bool showCurrentNotice, const QString &version) override
    {
        updateDialogs.append({content, force, showCurrentNotice, version});
    }

    QStringList toasts;
    int loadingShown = 0;
    int loadingHidden = 0;
    int loginDialogs = 0;
    QList<AlertRequest> alerts;
    QList<bool> alertAnswers;
    QList<TemplateBean> openedTemplates;
    QStringList unopenedFiles;
    QList<UpdateDialogRequest> updateDialogs;
};

class AppDataTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes storage and opens it again over the same folders, as a restart of the application does.
    void restartStorage();
    void openStorage();
    QString home() const { return m_home.path(); }
    // Every byte of every file under the temporary home.
    QByteArray allStoredBytes() const;

    std::shared_ptr<MemoryTokenVault> vault = std::make_shared<MemoryTokenVault>();
    RecordingHost host;

private:
    QTemporaryDir m_home;
    // Each variable as it was; none for one that was not set, which is unset again: set but
    // empty, TMPDIR names no folder.
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_savedEnvironment;
};
