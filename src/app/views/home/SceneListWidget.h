#pragma once
// The view of one scene list loader: the empty or loading state, else its templates as a grid or a
// list with the page-number bar below them from two pages on. A tap on a template opens a copy of
// it in a new editor tab.

#include "design/pagination/BWNumberPagination.h"

#include <QPointer>
#include <QWidget>

class ScenePageUtil;
class QVBoxLayout;

class SceneListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SceneListWidget(ScenePageUtil *loader, QWidget *parent = nullptr);

    ScenePageUtil *loader() const { return _loader; }
    // What is on screen now: the empty page, the grid box or the list's column.
    QWidget *content() const { return _content; }
    // The page-number bar, when shown.
    BWNumberPagination *pagination() const { return _pagination; }

    // Shows the loader's state anew.
    void rebuild();

private:
    QWidget *buildEntries();

    QPointer<ScenePageUtil> _loader;
    QVBoxLayout *_layout;
    QPointer<QWidget> _content;
    QPointer<QWidget> _body;
    QPointer<BWNumberPagination> _pagination;
    QPointer<QWidget> _footer;
};
