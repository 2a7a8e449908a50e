/*
 * Keeps one sign-in token for each service address in the operating system's credential store.
 * Reading and writing each start a QtKeychain job and return at once; the answer comes later
 * through the done callback, from the job's finished signal. Reading, storing and removing meet in
 * one key, built from the address, so they must receive the same spelling of it.
 */
#include "TokenVault.h"

#include <qt6keychain/keychain.h>

#include <QDebug>

namespace {

QString tokenKey(const QString &address)
{
    return QStringLiteral("sign-in-token ") + address;
}

} // namespace

KeychainTokenVault::KeychainTokenVault(QString service)
    : m_service(std::move(service))
{
}

void KeychainTokenVault::read(const QString &address, std::function<void(std::optional<QString>)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(tokenKey(address));
    // The handler captures only done, not the vault, so whatever done refers to must live until
    // the job finishes.
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job *finished) {
        if (finished->error() == QKeychain::NoError) {
            done(static_cast<QKeychain::ReadPasswordJob *>(finished)->textData());
            return;
        }
        if (finished->error() != QKeychain::EntryNotFound)
            qWarning().noquote() << "credential store unavailable, signed out:" << finished->errorString();
        done(std::nullopt);
    });
    job->start();
}

void KeychainTokenVault::write(const QString &address, const QString &token, std::function<void(bool)> done)
{
    QKeychain::Job *job = nullptr;
    if (token.isEmpty()) {
        auto *remove = new QKeychain::DeletePasswordJob(m_service);
        remove->setKey(tokenKey(address));
        job = remove;
    } else {
        auto *store = new QKeychain::WritePasswordJob(m_service);
        store->setKey(tokenKey(address));
        store->setTextData(token);
        job = store;
    }
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done), removing = token.isEmpty()](QKeychain::Job *finished) {
        // Removing a token that was never stored counts as success, since the entry is absent
        // either way.
        const bool ok = finished->error() == QKeychain::NoError || (removing && finished->error() == QKeychain::EntryNotFound);
        if (!ok)
            qWarning().noquote() << "credential store unavailable, the sign-in lasts for this session only:"
                                 << finished->errorString();
        done(ok);
    });
    job->start();
}
