#pragma once
// The page-number control: previous arrow, the page content chosen by the display mode, next
// arrow. It holds no page state of its own: a tap only reports the wanted page, and the creator
// sets the new current page.

#include "NumberPaginatorUIConfig.h"
#include "PaginationLayout.h"

#include <QWidget>

#include <functional>

class QComboBox;
class PaginatorButton;

class NumberPaginator : public QWidget
{
    Q_OBJECT

public:
    explicit NumberPaginator(NumberPaginatorUIConfig config, QWidget *parent = nullptr);

    void setPages(int numberPages, int currentPage, bool showPrevButton, bool showNextButton);
    void setOnPageChange(std::function<void(int page)> onPageChange) { _onPageChange = std::move(onPageChange); }

    const QList<PaginationItem> &items() const { return _items; }
    const QList<PaginatorButton *> &buttons() const { return _buttons; }
    // The page list of the drop-down mode; null in the other modes.
    QComboBox *dropDown() const { return _dropDown; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    PaginatorButton *makeButton(const PaginationItem &item);
    void placeRow(int contentLeft, int contentRight);

    NumberPaginatorUIConfig _config;
    std::function<void(int)> _onPageChange;
    int _numberPages = 0;
    int _currentPage = 0;
    bool _showPrev = false;
    bool _showNext = false;
    QList<PaginationItem> _items;
    QList<PaginatorButton *> _buttons;
    QComboBox *_dropDown = nullptr;
};
