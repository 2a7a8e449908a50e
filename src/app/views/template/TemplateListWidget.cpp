#include "TemplateListWidget.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "EventBus.h"
#include "SceneEmptyPage.h"
#include "SceneGridCell.h"
#include "SceneListCell.h"
#include "design/pagination/BWNumberPagination.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

TemplateListWidget::TemplateListWidget(TemplateListPageUtil *list, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
    , m_look(list->inOpenDialog() ? openLook : homeLook)
{
    // The white of the pages, also behind the cells of the open dialog.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(m_list, &TemplateListPageUtil::uiChanged, this, &TemplateListWidget::rebuild);
    // The home tab keeps its lists while the language changes: the empty and sign-in pages follow.
    eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) { rebuild(); });
}

double TemplateListWidget::cellWidth(double width, const Look &look)
{
    return (width - 2.0 * look.inset - (columns - 1) * look.spacing) / columns;
}

QList<QWidget *> TemplateListWidget::cells() const
{
    return m_cells;
}

QWidget *TemplateListWidget::makeEmptyView() const
{
    const char *text = m_list->loading()    ? "refresh_header_loading"
                       : m_list->isSearch() ? "empty_search"
                                            : "empty_template";
    return new SceneEmptyPage(translate(text), !m_list->loading() && !m_list->keyword().isEmpty());
}

void TemplateListWidget::rebuild()
{
    // The rebuild may come from a tap on one of the cells it replaces: they go once the event ends.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_cells.clear();
    m_empty = nullptr;
    m_pageBar = nullptr;

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_list->templates().isEmpty()) {
        m_empty = makeEmptyView();
        column->addWidget(m_empty);
    } else {
        column->addWidget(makeCells(), 1);
        if (m_list->totalPage() > 1) {
            m_pageBar = new BWNumberPagination(m_list->totalPage(), m_list->page() - 1,
                                               [list = QPointer<TemplateListPageUtil>(m_list)](int index) {
                                                   if (list)
                                                       list->onPageChange(index);
                                               });
            column->addSpacing(10);
            column->addWidget(m_pageBar);
            column->addSpacing(10);
        }
    }
    layout()->addWidget(content);
    m_content = content;
}

QWidget *TemplateListWidget::makeCells()
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("templateListCells"));
    const auto makeInputs = [this](const std::shared_ptr<TemplateBean> &record) {
        SceneCellInputs inputs = cellInputs(record);
        inputs.highlighted = record->menuOpen;
        inputs.showMore = true;
        inputs.showTime = true;
        inputs.onTap = [list = QPointer<TemplateListPageUtil>(m_list), record] {
            if (list)
                list->onTapScene(record);
        };
        inputs.onMore = [list = QPointer<TemplateListPageUtil>(m_list), record](QWidget *more) {
            if (list)
                list->onMore(more, record);
        };
        return inputs;
    };
    if (m_list->grid()) {
        const int width = std::max(1, int(cellWidth(this->width(), m_look)));
        m_builtCellWidth = width;
        auto *grid = new QGridLayout(holder);
        grid->setContentsMargins(m_look.inset, m_look.inset, m_look.inset, m_look.inset);
        grid->setSpacing(m_look.spacing);
        grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        int index = 0;
        for (const std::shared_ptr<TemplateBean> &record : m_list->templates()) {
            auto *cell = new SceneGridCell(makeInputs(record), width);
            cell->setFixedSize(width, width + textHeight);
            grid->addWidget(cell, index / columns, index % columns);
            m_cells.append(cell);
            ++index;
        }
    } else {
        auto *rows = new QVBoxLayout(holder);
        rows->setContentsMargins(m_look.inset, m_look.inset, m_look.inset, m_look.inset);
        rows->setSpacing(0);
        for (const std::shared_ptr<TemplateBean> &record : m_list->templates()) {
            auto *cell = new SceneListCell(makeInputs(record));
            rows->addWidget(cell);
            m_cells.append(cell);
        }
        rows->addStretch(1);
    }
    scroll->setWidget(holder);
    return scroll;
}

void TemplateListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_list->grid() && !m_cells.isEmpty() && int(cellWidth(width(), m_look)) != m_builtCellWidth)
        rebuild();
}
