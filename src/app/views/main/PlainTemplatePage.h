#pragma once
// The editor tab until the label editor is hosted in it: the template's title on a white page.
// Nothing in it can change, so it is always unchanged and closes without a question.

#include "EditorTab.h"

class PlainTemplatePage : public EditorTab
{
    Q_OBJECT

public:
    explicit PlainTemplatePage(TemplateBean record, QWidget *parent = nullptr);

    void isOld(Answer answer) override { answer(true); }
    void templateClosed(Answer answer) override { answer(true); }
    void onSave(Answer answer) override { answer(true); }
};
