#pragma once
// The help page's controller: the common questions of the service in the interface language,
// loaded again on a change of language. Only the newest request's answer is shown: an answer to an
// older request that arrives later is dropped.

#include "SiteBeans.h"

#include <QList>
#include <QObject>

#include <functional>

class MineHelpUtil : public QObject
{
    Q_OBJECT

public:
    explicit MineHelpUtil(QObject *parent = nullptr);

    bool loading() const { return _loading; }
    const QList<HelpBean> &list() const { return _list; }
    // The page's rebuild, run whenever what it shows changed.
    void setRebuild(std::function<void()> rebuild) { _rebuild = std::move(rebuild); }

    void loadData();
    // Reloads on every change of the interface language, for as long as this controller lives.
    void loadConfig();

private:
    void rebuild();

    bool _loading = false;
    QList<HelpBean> _list;
    std::function<void()> _rebuild;
    // Numbers the requests, so that only the newest one's answer counts.
    quint64 _request = 0;
};
