#pragma once
// The view of one paged template list: its page as a grid of four columns or as a list, the
// page-number bar below from two pages on, or the empty page. It rebuilds whenever its list says
// so; the cell width follows the view's width (less the insets and the gaps between columns), and
// each grid cell is 80 pixels taller than wide.

#include "SceneCellInputs.h"
#include "TemplateListPageUtil.h"

#include <QPointer>
#include <QWidget>

class BWNumberPagination;

class TemplateListWidget : public QWidget
{
    Q_OBJECT

public:
    // Sizes of the grid and the list on the home tab and in the open dialog.
    struct Look
    {
        int inset;
        int spacing;
    };
    static constexpr Look homeLook{32, 16};
    static constexpr Look openLook{20, 15};
    static constexpr int columns = 4;
    static constexpr int textHeight = 80;

    explicit TemplateListWidget(TemplateListPageUtil *list, QWidget *parent = nullptr);

    TemplateListPageUtil *pageUtil() const { return m_list; }
    const Look &look() const { return m_look; }
    // The width of a grid cell for a view `width` wide.
    static double cellWidth(double width, const Look &look);

    // What the view shows now: the cells of the page, the empty page, the page-number bar.
    QList<QWidget *> cells() const;
    QWidget *emptyView() const { return m_empty; }
    BWNumberPagination *pageBar() const { return m_pageBar; }

protected:
    virtual SceneCellInputs cellInputs(const std::shared_ptr<TemplateBean> &record) const = 0;
    // The page shown when the list holds no template.
    virtual QWidget *makeEmptyView() const;
    // Builds the view again; the subclasses call it once they are made.
    void rebuild();
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeCells();

    TemplateListPageUtil *m_list;
    Look m_look;
    QPointer<QWidget> m_content;
    QWidget *m_empty = nullptr;
    BWNumberPagination *m_pageBar = nullptr;
    QList<QWidget *> m_cells;
    int m_builtCellWidth = -1;
};
