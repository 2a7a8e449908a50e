#pragma once
// The tab control of the main window: a strip 40 high with one tab per document at equal widths,
// scroll buttons when the tabs do not fit, a new-tab button, the host's footer at the right end,
// keyboard shortcuts, and the selected tab's page below. The host owns the list and the selection:
// it is told of presses, closes and new-tab requests and hands the view its new list and index.

#include "FluentTab.h"
#include "TabStripLayout.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QKeyEvent;
class TabCell;
class TabStripButton;

struct FluentTabViewOptions
{
    std::function<void(int index)> onChanged;
    std::function<void()> onNewPressed;
    // Placed after the strip at the right end of the header; the view takes it over.
    QWidget *footer = nullptr;
    // Fill of a tab under the pointer.
    QColor hoverColor = QColor::fromRgba(0x09000000);
};

class FluentTabView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int headerHeight = 40;
    static constexpr int closeDelayMs = 400;
    static constexpr int widthAnimationMs = 167;

    explicit FluentTabView(FluentTabViewOptions options, QWidget *parent = nullptr);
    ~FluentTabView() override;

    // The host's list and selection.
    void setTabs(QList<FluentTab> tabs, int currentIndex);
    const QList<FluentTab> &tabs() const { return _tabs; }
    int currentIndex() const { return _currentIndex; }

    // Closes the tab at `index`: the host removes it; the others keep their width for a while.
    void close(int index);

    double preferredTabWidth() const { return _layout.preferredTabWidth; }
    std::optional<double> lockedTabWidth() const { return _lockedTabWidth; }
    // The width the cells have now (while an animation runs, its current value).
    double shownTabWidth() const { return _shownWidth; }
    bool overflows() const { return _layout.overflows; }

    // Ctrl+W or Ctrl+F4 (close the current tab) and Ctrl+1 to Ctrl+9 (show a tab): the keys that
    // act on the tabs, wherever in a tab they are pressed.
    static bool isTabKey(const QKeyEvent &event);

    TabCell *cell(int index) const;
    TabStripButton *scrollBackButton() const { return _back; }
    TabStripButton *scrollForwardButton() const { return _forward; }
    TabStripButton *newTabButton() const { return _add; }
    QWidget *tabList() const;
    int scrollPosition() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Widths animate when tabs come and go; a new strip width applies at once.
    void relayout(bool animated);
    void placeCells();
    void applyLooks();
    void scrollBy(int tabs, bool animated);
    void scrollTo(int position, bool animated);
    void scrollSelectionIntoView();
    void updateScrollButtons();
    void syncBodies();
    // The shown page takes the keyboard from the strip, or when no widget has it.
    void giveKeyboardToShownPage();

    FluentTabViewOptions _options;
    QList<FluentTab> _tabs;
    int _currentIndex = 0;
    QHash<quint64, TabCell *> _cells;
    QWidget *_strip;
    TabStripButton *_back;
    TabStripButton *_forward;
    TabStripButton *_add;
    QScrollArea *_scroll;
    QWidget *_cellHost;
    QStackedWidget *_pages;
    TabStripLayout _layout;
    std::optional<double> _lockedTabWidth;
    double _shownWidth = 0;
    QVariantAnimation _widthAnimation;
    QVariantAnimation _scrollAnimation;
    QTimer _closeTimer;
    bool _focusTaken = false;
};
