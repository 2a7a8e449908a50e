#pragma once
// The language page's controller: the interface language chosen on the page, and the switch to
// it, which stores the choice, changes every text of the application and of the open editors,
// drops the lists whose content depends on the language and loads them again.

#include "MenuBean.h"

#include <QList>
#include <QObject>

#include <functional>

class CorvanaController;
class QWidget;

class SystemUtil : public QObject
{
    Q_OBJECT

public:
    // The controllers of the open editor tabs, asked when a switch runs.
    using EditorControllers = std::function<QList<CorvanaController *>()>;
    // The editors of the main window's tabs: the ones every way to this page hands it.
    static QList<CorvanaController *> openEditors();

    // Simplified Chinese, Traditional Chinese, English: names shown alike in every language.
    static const QList<MenuBean> &languages();
    // The page's tag among the window's dialogs.
    static QString dialogTag();

    explicit SystemUtil(EditorControllers editors, QObject *parent = nullptr);

    const MenuBean &selected() const { return languages()[_selected]; }
    // Called when the selection changes, so the page shows it.
    void setRebuild(std::function<void()> rebuild) { _rebuild = std::move(rebuild); }

    // Selects the current interface language (the first entry when it is none of them).
    void loadConfig();
    // Opens the list of languages at `anchor`; a choice becomes the selection.
    void onLanguage(QWidget *anchor);
    // Switches to the selected language unless it is the current one, then closes the page.
    void onSend();

private:
    void select(int index);

    EditorControllers _editors;
    int _selected = 0;
    std::function<void()> _rebuild;
};
