#pragma once
// The search part of the library page: the view mode every list of the page shares, the search
// field's text and focus, the submitted keyword and the loader of the search list.

#include "ScenePageUtil.h"
#include "design/BWFocusNode.h"
#include "design/BWTextEditingController.h"

#include <QObject>

#include <functional>

class SceneSearchUtil : public QObject
{
    Q_OBJECT

public:
    explicit SceneSearchUtil(QObject *parent = nullptr);
    ~SceneSearchUtil() override;

    // Submits `text` (the search list shows and asks for page 1), or ends the search (empty text).
    void onSearch(const QString &text);
    // Switches every list of the page between grid and list.
    void onSwitch(bool grid);
    // The refresh button, with the id of the visible list's classification.
    void onRefresh(const QString &classificationId);
    // A field that lost the focus shows the submitted keyword again.
    void textFocusNodeChange();
    void close();

    void setRebuild(std::function<void()> rebuild) { m_rebuild = std::move(rebuild); }

    bool grid() const { return m_grid; }
    const QString &keyword() const { return m_keyword; }
    bool searching() const { return !m_keyword.isEmpty(); }
    BWTextEditingController *text() { return &m_text; }
    BWFocusNode *focus() { return &m_focus; }
    ScenePageUtil *searchLoader() { return &m_searchLoader; }

private:
    void rebuild() const;

    bool m_grid = true;
    QString m_keyword;
    BWTextEditingController m_text;
    BWFocusNode m_focus;
    ScenePageUtil m_searchLoader;
    QMetaObject::Connection m_focusWatch;
    std::function<void()> m_rebuild;
};
