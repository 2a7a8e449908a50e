#pragma once
// The search bar of a template list, what the local and the cloud bars share: the field's text and
// focus, the keyword last submitted, the grid or list switch, and the list of the search results.
// The page shows the results while a keyword is submitted, else its own list, which keeps its page
// meanwhile. Text typed but not submitted goes when the field loses the focus.

#include "TemplateListPageUtil.h"
#include "design/BWFocusNode.h"
#include "design/BWTextEditingController.h"

#include <QObject>
#include <QString>

class TemplateListSearchUtil : public QObject
{
    Q_OBJECT

public:
    // Takes `results`, the list of the search results (its search flag set).
    TemplateListSearchUtil(QString pageTypeName, TemplateListPageUtil *results, QObject *parent = nullptr);

    const QString &pageTypeName() const { return m_pageTypeName; }
    bool grid() const { return m_grid; }
    BWTextEditingController *textController() { return &m_text; }
    BWFocusNode *focusNode() { return &m_focus; }
    const QString &keyword() const { return m_keyword; }
    TemplateListPageUtil *pageUtil() const { return m_pageUtil; }

    void loadConfig();
    void textFocusNodeChange();
    // Enter in the field with its text; the empty text when the field was emptied.
    void onSearch(const QString &text);
    void onSwitch(bool grid);
    virtual void onRefresh() = 0;
    void close();

signals:
    // The page shows another list, or the switch another look.
    void changed();

protected:
    // Page 1 of the results for the keyword just submitted.
    virtual void reloadResults() = 0;
    virtual void fireGrid(bool grid) = 0;

private:
    QString m_pageTypeName;
    bool m_grid = true;
    BWTextEditingController m_text;
    BWFocusNode m_focus;
    QString m_keyword;
    TemplateListPageUtil *m_pageUtil;
    QMetaObject::Connection m_focusWatch;
};
