#pragma once
// The controller of the main window: the list of tabs and the selected one, the ways the rest of
// the application opens, finds, selects and closes editor tabs, and leaving the application with
// its questions about unsaved labels. One is registered while the main window lives; the static
// operations find it themselves and do nothing without it.

#include "EditorTab.h"
#include "MainState.h"
#include "TemplateBean.h"

#include <QObject>
#include <QPointer>

#include <functional>

class MainLogic : public QObject
{
    Q_OBJECT

public:
    using TabFactory = std::function<EditorTab *(const TemplateBean &record)>;

    // Registers itself; `home` is the first page. `makeTab` builds the editor tab of a record.
    MainLogic(QWidget *home, TabFactory makeTab, QObject *parent = nullptr);
    ~MainLogic() override;

    // The registered controller, or null.
    static MainLogic *of();

    const MainState &state() const { return m_state; }

    // Stamps the record with the time it opens, then selects the tab already holding that
    // template, else opens it in a new tab; a template file that cannot be read opens nothing
    // and says so (TemplateFileError::refusesToOpen). While a print preview is open, once it has
    // closed.
    static void openTemplate(TemplateBean record);
    // Always a new tab, selected.
    void addTemplateTab(const TemplateBean &record);
    // The new-template dialog; the label it creates opens in a new tab of the main window then
    // registered. The new-tab button, the home tab's and the editor's New command open it.
    static void onTabNewPressed();
    static QList<EditorTab *> getAllTemplates();
    // The first editor tab whose record matches (see matches()), or null.
    static EditorTab *getTemplateWidget(const TemplateBean &record);
    static bool jumpToTemplateTab(const TemplateBean &record);
    // Removes the matching tab without a question.
    static bool closedTemplate(const TemplateBean &record);
    static void closedAllTemplate();

    void onTabIndexChange(int index);
    // The close button of a tab: the tab may ask to save first, and stays when it says no.
    void onTabClosed(int index);
    // The close button of the window (and the system's close): asks about each unsaved tab in
    // turn, then for confirmation; only that closes the window (exitConfirmed).
    void onExitApp();
    bool isExiting() const { return m_exiting; }
    // Asks about each unsaved tab in tab order: selects it and, once the question before has gone,
    // shows the save question over it, then looks at the tabs anew. `done` gets true once no tab is
    // unsaved, false when a question was closed without a button.
    void settleChangedTabs(std::function<void(bool)> done);
    // The save question on the tab (askToSaveTemplate), then saves or closes its label; true when
    // the walk should look at the tabs again.
    void showSaveTip(EditorTab *tab, std::function<void(bool)> answered);

    // Whether `record` is the template the tab holds: the same opening stamp; else, when both
    // name a local file, the same file however spelled; else, when `record` has a cloud id of its
    // own (TemplateBean::ownCloudId), the same one; else, when it has a row id, the same row id;
    // else the same record object.
    static bool matches(const TemplateBean &record, const TemplateBean &tabRecord);
    // The selected index after removing position `removed`, with `left` pages remaining.
    static int selectionAfterRemoval(int removed, int left);

signals:
    // Tabs or selection changed: the view rebuilds.
    void changed();
    // The user confirmed leaving.
    void exitConfirmed();

private:
    void removePage(QWidget *page);
    void askNext(QList<QPointer<EditorTab>> tabs, int index, std::function<void(bool)> done);
    void confirmExit();

    MainState m_state;
    TabFactory m_makeTab;
    bool m_exiting = false;
};
