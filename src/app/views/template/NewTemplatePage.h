#pragma once
// An editor tab: the label editor on the tab's template record. The editor is built once and kept
// while other tabs are shown; it goes with the tab.

#include "EditorTab.h"
#include "NewTemplateLogic.h"
#include "NewTemplateState.h"

#include "config/CorvanaConfig.h"
#include "views/CorvanaView.h"

#include <QPointer>

#include <memory>

class NewTemplatePage : public EditorTab
{
    Q_OBJECT

public:
    explicit NewTemplatePage(TemplateBean record, QWidget *parent = nullptr);
    ~NewTemplatePage() override;

    // The creation time in milliseconds, as decimal text: tells the tabs apart.
    const QString &tagKey() const { return _tagKey; }
    NewTemplateState &state() const { return *_state; }
    NewTemplateLogic &logic() const { return *_logic; }
    CorvanaView *editorView() const { return _view; }

    void isOld(Answer answer) override { answer(_logic->isOld()); }
    void templateClosed(Answer answer) override { _logic->templateClosed(std::move(answer)); }
    void onSave(Answer answer) override;

private:
    QString _tagKey;
    std::unique_ptr<NewTemplateState> _state;
    QPointer<NewTemplateLogic> _logic;
    std::unique_ptr<CorvanaConfig> _config;
    QPointer<CorvanaView> _view;
};
