/*
 * Loads the help questions and tells the page through one callback when to draw again. loadData()
 * starts a request under a new number, and its answer replaces the list, ends the loading state
 * and runs the callback, provided no newer request was started meanwhile. The first load, the
 * reload from the title bar and a change of language all take this same path.
 */
#include "MineHelpUtil.h"

#include "AppEvents.h"
#include "EventBus.h"
#include "NetClient.h"
#include "RemoteListLoader.h"
#include "ServiceApi.h"

MineHelpUtil::MineHelpUtil(QObject *parent)
    : QObject(parent)
{}

void MineHelpUtil::loadData()
{
    // Example: request 1 is out when the language changes and request 2 starts. Answer 1 finds
    // _request at 2 and returns without touching _loading, so the page still counts as loading
    // until answer 2 arrives.
    const quint64 request = ++_request;
    _loading = true;
    // A list on screen stays until the new one arrives.
    if (_list.isEmpty())
        rebuild();
    netClient().send<QList<HelpBean>>(ServiceApi::helpIssues(), &remotelist::serviceList<HelpBean>, this,
                                      [this, request](std::optional<QList<HelpBean>> answer) {
                                          if (request != _request)
                                              return;
                                          // Without a value in the answer the list becomes empty,
                                          // even if questions were on screen before, and the page
                                          // then shows its empty text.
                                          _list = answer.value_or(QList<HelpBean>());
                                          _loading = false;
                                          rebuild();
                                      });
}

void MineHelpUtil::loadConfig()
{
    eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) { loadData(); });
}

void MineHelpUtil::rebuild()
{
    // No callback is set until the page calls setRebuild(), and calling an empty std::function
    // would throw.
    if (_rebuild)
        _rebuild();
}
