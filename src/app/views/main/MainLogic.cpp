#include "MainLogic.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "CacheHelper.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "PreviewTemplatePage.h"
#include "PreviewTemplateSerialPage.h"
#include "PrinterUtil.h"
#include "SaveQuestion.h"
#include "TemplateFileError.h"
#include "TimeUtil.h"
#include "WhenAnswered.h"
#include "design/RetireWidget.h"
#include "design/dialog/BWDialogHelper.h"
#include "design/dialog/BWOverlayService.h"
#include "fluent/FluentNumberBox.h"

#include <QList>

#include <algorithm>

namespace {

MainLogic *&registered()
{
    static MainLogic *logic = nullptr;
    return logic;
}

} // namespace

MainLogic::MainLogic(QWidget *home, TabFactory makeTab, QObject *parent)
    : QObject(parent)
    , m_makeTab(std::move(makeTab))
{
    m_state.pages.append(home);
    registered() = this;
}

MainLogic::~MainLogic()
{
    if (registered() == this)
        registered() = nullptr;
    // Pages the tab view never took over have nobody else to end them.
    for (const QPointer<QWidget> &page : std::as_const(m_state.pages)) {
        if (page && !page->parent())
            delete page.data();
    }
}

MainLogic *MainLogic::of()
{
    return registered();
}

void MainLogic::openTemplate(TemplateBean record)
{
    MainLogic *logic = of();
    if (!logic)
        return;
    // A print preview prints the label of the tab under it: while one is open that tab stays, and a
    // template handed over meanwhile (a file of a later start) opens once the preview has closed.
    if (BWOverlayService *layer = BWOverlayService::instance()) {
        for (const QString &preview : {PreviewTemplatePage::tag(), PreviewTemplateSerialPage::tag()}) {
            if (layer->isShowing(preview)) {
                layer->whenClosed(preview, logic, [record] { openTemplate(record); });
                return;
            }
        }
    }
    record.openedAt = TimeUtil::now_timestamp();
    if (!jumpToTemplateTab(record) && !TemplateFileError::refusesToOpen(record))
        logic->addTemplateTab(record);
}

void MainLogic::addTemplateTab(const TemplateBean &record)
{
    EditorTab *tab = m_makeTab(record);
    m_state.pages.append(tab);
    m_state.selectedIndex = int(m_state.pages.size()) - 1;
    emit changed();
}

void MainLogic::onTabNewPressed()
{
    showTemplateAddDialog().then(QtFuture::Launch::Sync, [](std::optional<TemplateBean> created) {
        // The window may have gone while the dialog was open.
        MainLogic *logic = of();
        if (created && logic)
            logic->addTemplateTab(*created);
    });
}

QList<EditorTab *> MainLogic::getAllTemplates()
{
    QList<EditorTab *> tabs;
    if (MainLogic *logic = of()) {
        for (const QPointer<QWidget> &page : std::as_const(logic->m_state.pages)) {
            if (auto *tab = qobject_cast<EditorTab *>(page.data()))
                tabs << tab;
        }
    }
    return tabs;
}

bool MainLogic::matches(const TemplateBean &record, const TemplateBean &tabRecord)
{
    if (record.openedAt == tabRecord.openedAt)
        return true;
    // One file is one template, however its path was spelled.
    if (!record.db_filePath.isEmpty() && !tabRecord.db_filePath.isEmpty())
        return CacheHelper::sameFile(record.db_filePath, tabRecord.db_filePath);
    // A copy of a library template is not the library template, nor another copy of it.
    if (const QString cloudId = record.ownCloudId(); !cloudId.isEmpty())
        return cloudId == tabRecord.ownCloudId();
    if (!record.db_id.isEmpty())
        return record.db_id == tabRecord.db_id;
    return &record == &tabRecord;
}

EditorTab *MainLogic::getTemplateWidget(const TemplateBean &record)
{
    const QList<EditorTab *> tabs = getAllTemplates();
    for (EditorTab *tab : tabs) {
        if (matches(record, tab->record()))
            return tab;
    }
    return nullptr;
}

bool MainLogic::jumpToTemplateTab(const TemplateBean &record)
{
    MainLogic *logic = of();
    EditorTab *tab = getTemplateWidget(record);
    if (!logic || !tab)
        return false;
    const qsizetype index = logic->m_state.pages.indexOf(tab);
    if (index < 0)
        return false;
    logic->onTabIndexChange(int(index));
    return true;
}

bool MainLogic::closedTemplate(const TemplateBean &record)
{
    MainLogic *logic = of();
    EditorTab *tab = getTemplateWidget(record);
    if (!logic || !tab)
        return false;
    logic->removePage(tab);
    return true;
}

void MainLogic::closedAllTemplate()
{
    MainLogic *logic = of();
    if (!logic)
        return;
    const QList<EditorTab *> tabs = getAllTemplates();
    for (EditorTab *tab : tabs) {
        logic->m_state.pages.removeAll(tab);
        retireWidget(tab);
    }
    logic->m_state.selectedIndex = 0;
    emit logic->changed();
}

int MainLogic::selectionAfterRemoval(int removed, int left)
{
    return removed < left ? removed : left - 1;
}

void MainLogic::removePage(QWidget *page)
{
    const qsizetype index = m_state.pages.indexOf(page);
    if (index <= 0)
        return; // the home page never goes
    m_state.pages.removeAt(index);
    m_state.selectedIndex = selectionAfterRemoval(int(index), int(m_state.pages.size()));
    retireWidget(page);
    emit changed();
}

void MainLogic::onTabIndexChange(int index)
{
    if (index == m_state.selectedIndex || index < 0 || index >= m_state.pages.size())
        return;
    m_state.selectedIndex = index;
    emit changed();
}

void MainLogic::onTabClosed(int index)
{
    auto *tab = qobject_cast<EditorTab *>(m_state.pages.value(index).data());
    if (!tab)
        return;
    // A number still held in its box counts: the question asks about it.
    FluentNumberBox::applyHeldEntry();
    const QPointer<EditorTab> guarded(tab);
    tab->templateClosed([this, guarded](bool close) {
        // The tab may have moved, or gone, while it asked.
        if (close && guarded)
            removePage(guarded);
    });
}

void MainLogic::onExitApp()
{
    // A second press while the walk runs would stack its questions on the first's.
    if (m_exiting)
        return;
    m_exiting = true;
    // A number still held in its box counts: the tab it belongs to asks to be saved.
    FluentNumberBox::applyHeldEntry();
    settleChangedTabs([this](bool settled) {
        if (settled) {
            confirmExit();
            return;
        }
        m_exiting = false;
    });
}

void MainLogic::settleChangedTabs(std::function<void(bool)> done)
{
    QList<QPointer<EditorTab>> tabs;
    for (EditorTab *tab : getAllTemplates())
        tabs << tab;
    askNext(tabs, 0, std::move(done));
}

void MainLogic::askNext(QList<QPointer<EditorTab>> tabs, int index, std::function<void(bool)> done)
{
    while (index < tabs.size() && !tabs.at(index))
        ++index;
    if (index >= tabs.size()) {
        done(true);
        return;
    }
    const QPointer<EditorTab> tab = tabs.at(index);
    tab->isOld([this, tabs, index, tab, done](bool old) {
        if (!tab || old) {
            askNext(tabs, index + 1, done);
            return;
        }
        showSaveTip(tab, [this, done](bool again) {
            if (again)
                settleChangedTabs(done); // the tab list is read anew
            else
                done(false);
        });
    });
}

void MainLogic::showSaveTip(EditorTab *tab, std::function<void(bool)> answered)
{
    const QPointer<EditorTab> guarded(tab);
    askToSaveTemplate(tab->record(), *this, [guarded, answered](std::optional<BWDialogButtonType> button) {
        // A tab gone meanwhile leaves nothing to ask about: the walk looks at the tabs again.
        if (!guarded || !button) {
            answered(!guarded);
            return;
        }
        if (*button == BWDialogButtonType::negative) {
            closedTemplate(guarded->record());
            answered(true);
            return;
        }
        guarded->onSave([guarded, answered](bool saved) {
            if (saved && guarded)
                closedTemplate(guarded->record());
            answered(true);
        });
    });
}

void MainLogic::confirmExit()
{
    BWMessageAlertOptions options;
    options.negativeText = translate("generic_cancel");
    QString message = translate("hint_exit") + QLatin1Char(' ') + translate("app_name") + QStringLiteral(" ?");
    // The user hears what quitting does to each print still going before choosing, once for each
    // kind: a run stops, a label still being handed over may print unrecorded, labels the printer
    // has not finished print untold, or once a stopped printer prints again.
    QList<AtQuit> going = PrinterUtil::atQuit();
    std::ranges::sort(going);
    const auto last = std::ranges::unique(going);
    going.erase(last.begin(), last.end());
    for (const AtQuit atQuit : going) {
        message += QLatin1Char('\n');
        message += translate(atQuit == AtQuit::stops                   ? "hint_exit_printing"
                             : atQuit == AtQuit::goesOnUnrecorded      ? "hint_exit_print_unrecorded"
                             : atQuit == AtQuit::waitsOnStoppedPrinter ? "hint_exit_print_stopped"
                                                                       : "hint_exit_print_untold");
    }
    const QFuture<std::optional<BWDialogButtonType>> chosen =
        BWDialogHelper::showMessageAlertDialog(message, translate("generic_exit"), translate("generic_tip"), options);
    whenAnswered(chosen, *this, [this](std::optional<BWDialogButtonType> button) {
        m_exiting = false;
        if (button != BWDialogButtonType::positive)
            return;
        eventBus().fire(AppExitEvent{});
        emit exitConfirmed();
    });
}
