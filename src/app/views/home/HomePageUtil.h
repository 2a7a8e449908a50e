#pragma once
// The controller of the home tab: the selected entry of its pane, the start-up work that begins
// when the home tab first shows (upload queue, user, remote lists and the quiet version check) and
// once the window is on screen (the sign-in prompt, the command line's file behind it, the printer
// list), and the actions of the pane that open no page.

#include "EventBus.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class HomePageUtil : public QObject
{
    Q_OBJECT

public:
    // The keys of the pane's entries; only those of the entries without a page are compared.
    static inline const QString keyRecentlyUse = QStringLiteral("main_index_recently_use");
    static inline const QString keyScenario = QStringLiteral("main_index_scenario_template");
    static inline const QString keyFeedback = QStringLiteral("main_index_feedback");
    static inline const QString keyRecord = QStringLiteral("main_index_record");
    static inline const QString keyProblem = QStringLiteral("main_index_problem");
    static inline const QString keyTutorial = QStringLiteral("main_index_tutorial");
    static inline const QString keyWebsite = QStringLiteral("main_index_website");
    static inline const QString keyShortcutKey = QStringLiteral("main_index_shortcut_key");
    static inline const QString keyDriver = QStringLiteral("main_index_driver");

    explicit HomePageUtil(QObject *parent = nullptr);
    ~HomePageUtil() override;

    int selectedIndex() const { return m_selectedIndex; }
    // Set by the view: rebuilds it.
    std::function<void()> rebuild;

    // The start-up work, once, when the view first shows.
    void onInit();
    // Once, after onInit, when the window is on screen: the sign-in dialog when nobody was signed in
    // at onInit, then the command line's file in a tab behind it, then the printer list.
    void onWindowShown();
    // The remote lists and the quiet version check; the printer list is built again once the
    // printer models are known, so that their printers come first.
    void firstConfig();
    void navIndexOnChange(int index);
    // The entry with `key` that shows no page was pressed; `context` is its place in the view.
    void onNavNoBodyTap(QWidget *context, const QString &key);
    void onCreate();
    void onOpen();
    void onDriver();
    void onCompany();
    void onNewCourse();
    // The view goes: the subscription ends and the upload queue stops.
    void onClose();

signals:
    // The command line's file (and those handed over since) may open now.
    void pendingFilesDue();

private:
    // The address of the web address dictionary for `key`, fetched first when this run has none.
    void openDictionaryAddress(bool driver);

    int m_selectedIndex = 0;
    bool m_started = false;
    bool m_askSignIn = false;
    bool m_windowShown = false;
    bool m_closed = false;
    EventSubscription m_subscription;
};
