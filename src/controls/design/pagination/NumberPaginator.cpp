/*
 * Turns page state into child widgets: paginatorItems decides which items fit, makeButton creates
 * one button for each, and placeRow positions them. setPages and every resize run the whole
 * rebuild, because the fit depends on the width. _items and _buttons run in parallel, entry i of
 * one describing entry i of the other, and placeRow relies on that. A tap only calls the callback,
 * so the display changes once the owner calls setPages.
 */
#include "NumberPaginator.h"

#include "PaginatorButton.h"

#include "design/RetireWidget.h"

#include <QComboBox>

NumberPaginator::NumberPaginator(NumberPaginatorUIConfig config, QWidget *parent)
    : QWidget(parent)
    , _config(config)
{
    setFixedHeight(qRound(config.height));
}

void NumberPaginator::setPages(int numberPages, int currentPage, bool showPrevButton, bool showNextButton)
{
    _numberPages = numberPages;
    _currentPage = currentPage;
    _showPrev = showPrevButton;
    _showNext = showNextButton;
    rebuild();
}

void NumberPaginator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

// Arrow items carry their target page, so arrows and numbers share one click handler. With current
// page 4 the previous button reports 3, while the button for page 4 reads 5. Ellipses return early
// and get no handler.
PaginatorButton *NumberPaginator::makeButton(const PaginationItem &item)
{
    PaginatorButton *button = nullptr;
    switch (item.kind) {
    case PaginationItem::Kind::ellipsis:
        return PaginatorButton::ellipsis(_config, this);
    case PaginationItem::Kind::previous:
        button = new PaginatorButton(BWGlyph::chevronLeft, _config, this);
        break;
    case PaginationItem::Kind::next:
        button = new PaginatorButton(BWGlyph::chevronRight, _config, this);
        break;
    case PaginationItem::Kind::page:
        button = new PaginatorButton(QString::number(item.page + 1), item.selected, _config, this);
        break;
    }
    button->setEnabled(item.enabled);
    // The item lives in _items, which the next rebuild replaces, so the handler keeps its own copy
    // of the page.
    const int page = item.page;
    connect(button, &QAbstractButton::clicked, this, [this, page] {
        if (_onPageChange)
            _onPageChange(page);
    });
    return button;
}

void NumberPaginator::rebuild()
{
    // Old buttons go later: a rebuild may come from a tap on one of them.
    for (PaginatorButton *button : std::as_const(_buttons))
        retireWidget(button);
    _buttons.clear();
    retireWidget(_dropDown);
    _dropDown = nullptr;

    const double side = _config.height;
    _items = paginatorItems(_numberPages, _currentPage, _showPrev, _showNext,
                            _config.mode == ContentDisplayMode::numbers, width(), side);
    for (const PaginationItem &item : std::as_const(_items))
        _buttons << makeButton(item);

    // Read from the items, not from the show flags: arrows that do not fit are missing from the
    // list and must reserve no space.
    const bool hasPrev = !_items.isEmpty() && _items.first().kind == PaginationItem::Kind::previous;
    const bool hasNext = !_items.isEmpty() && _items.last().kind == PaginationItem::Kind::next;
    const int contentLeft = hasPrev ? qRound(side) : 0;
    const int contentRight = width() - (hasNext ? qRound(side) : 0);
    if (_config.mode == ContentDisplayMode::dropDown && _numberPages > 0) {
        _dropDown = new QComboBox(this);
        for (int page = 0; page < _numberPages; ++page)
            _dropDown->addItem(QString::number(page + 1));
        _dropDown->setItemData(_currentPage, _config.buttonSelectedBackgroundColor, Qt::ForegroundRole);
        _dropDown->setCurrentIndex(_currentPage);
        // activated fires only for a user's choice, so setting the current index from code reports
        // nothing.
        connect(_dropDown, &QComboBox::activated, this, [this](int index) {
            if (_onPageChange)
                _onPageChange(std::max(0, index));
        });
        _dropDown->setGeometry(contentLeft, 0, std::max(0, contentRight - contentLeft), height());
        _dropDown->show();
    }
    placeRow(contentLeft, contentRight);
}

void NumberPaginator::placeRow(int contentLeft, int contentRight)
{
    const int side = qRound(_config.height);
    QList<PaginatorButton *> content;
    for (qsizetype i = 0; i < _buttons.size(); ++i) {
        const PaginationItem::Kind kind = _items[i].kind;
        if (kind == PaginationItem::Kind::previous)
            _buttons[i]->move(0, 0);
        else if (kind == PaginationItem::Kind::next)
            _buttons[i]->move(width() - side, 0);
        else
            content << _buttons[i];
    }
    // The numbered buttons share the content's width evenly, equal space around each.
    const qsizetype count = content.size();
    // With content from 40 to 260 and three buttons of 40, the gap is 33.3 and they land at x 57,
    // 130 and 203. The lower bound of 0 keeps buttons from overlapping each other when the row is
    // too narrow.
    const double gap = count > 0 ? std::max(0.0, double(contentRight - contentLeft - count * side) / count) : 0;
    for (qsizetype i = 0; i < count; ++i)
        content[i]->move(qRound(contentLeft + gap / 2 + i * (side + gap)), 0);
    // Children added to a parent that is already visible stay hidden until shown.
    for (PaginatorButton *button : std::as_const(_buttons))
        button->show();
}
