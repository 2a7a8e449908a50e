#pragma once
// An editor tab as the main window sees it: the template record it holds, and the three questions
// of closing and leaving: is the label unchanged, may the tab close (it may ask to save first),
// and save it now.

#include "TemplateBean.h"

#include <QWidget>

#include <functional>

class EditorTab : public QWidget
{
    Q_OBJECT

public:
    using Answer = std::function<void(bool)>;

    explicit EditorTab(TemplateBean record, QWidget *parent = nullptr);

    // The tab's own copy of the record; handing this very object to MainLogic finds this tab.
    TemplateBean &record() { return m_record; }
    const TemplateBean &record() const { return m_record; }

    // True when the label is as it was opened or last saved.
    virtual void isOld(Answer answer) = 0;
    // True when the tab may go; a changed label asks whether to save it first.
    virtual void templateClosed(Answer answer) = 0;
    // True when the label was saved.
    virtual void onSave(Answer answer) = 0;

private:
    TemplateBean m_record;
};
