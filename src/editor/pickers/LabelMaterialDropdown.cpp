/*
 * Shows groups of materials as a row of tabs over a stack of pages, and reports the one picked.
 * The constructor asks the group loader for the groups and keeps header and pages hidden until
 * setGroups receives them and builds one tab and one page for each. Tabs, arrows and sideways
 * drags all go through setCurrentTab, which keeps the tab marks, the scroll position and the page
 * in step and starts the page. A press on a page ends in choose, which emits the material and
 * closes the surrounding flyout with it as the result.
 */
#include "LabelMaterialDropdown.h"

#include "adapters/CvMaterialAdapter.h"
#include "components/LabelButton.h"
#include "config/CorvanaTheme.h"
#include "design/BWBoxDecoration.h"
#include "fluent/FlyoutLayer.h"
#include "pickers/MaterialDropdownGroupGridView.h"
#include "pickers/MouseDragScroll.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"

#include "WhenAnswered.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>

namespace {

// Room around the white box for its shadow.
constexpr int pageShadowRoom = 10;
constexpr double pageRadius = 8;
// A horizontal drag across a page at least this long turns to the next or previous tab.
constexpr int swipeDistance = 40;

// A tab of the header: the group's title, in the accent colour with a line under it while selected.
class MaterialDropdownTab : public QAbstractButton
{
public:
    MaterialDropdownTab(const QString &title, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(title);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        // Set on the widget itself so that sizeHint and paintEvent measure with the same font that
        // is drawn.
        setFont(CorvanaTheme::constant().textStyle({}, 14).font(font()));
    }

    QSize sizeHint() const override
    {
        // Leaves 12 on each side of the title, and one pixel less than the header's height so that
        // the divider line below is not covered.
        return {fontMetrics().horizontalAdvance(text()) + 24, LabelMaterialDropdown::headerHeight - 1};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const CorvanaTheme &theme = CorvanaTheme::constant();
        QPainter painter(this);
        painter.setPen(isChecked() ? theme.primaryColor : theme.textColor);
        painter.drawText(rect(), Qt::AlignCenter, text());
        if (isChecked()) {
            const int width = fontMetrics().horizontalAdvance(text());
            // The line is as wide as the title, not the tab: a title 40 wide in a tab of 64 is
            // underlined from x = 12 to 52.
            painter.fillRect(QRect((this->width() - width) / 2, height() - 2, width, 2), theme.primaryColor);
        }
    }
};

// `name` is drawn grey; its "_hover" picture, in the accent colour, shows while the pointer is over it.
LabelButton *arrowButton(const QString &name, QWidget *parent, std::function<void()> onPressed)
{
    const CorvanaTheme &theme = CorvanaTheme::constant();
    return new LabelButton(LabelButtonOptions{.onPressed = std::move(onPressed),
                                              .width = LabelMaterialDropdown::arrowSide,
                                              .height = LabelMaterialDropdown::arrowSide,
                                              .icon = CvUtils::imgPath(name),
                                              .hoverIcon = CvUtils::imgPath(name + QStringLiteral("_hover")),
                                              .hoverColor = Qt::transparent,
                                              .highlightColor = theme.selectedColor},
                           parent);
}

} // namespace

LabelMaterialDropdown::LabelMaterialDropdown(CorvanaController &controller, GroupLoader groupLoader,
                                             ItemLoader itemLoader, std::optional<int> startingTab, QWidget *parent)
    : QWidget(parent)
    , _controller(&controller)
    , _itemLoader(std::move(itemLoader))
    , _header(new QWidget(this))
    , _tabRow(new QScrollArea(_header))
    , _tabStrip(new QWidget(_tabRow))
    , _pages(new QStackedWidget(this))
{
    setContentsMargins(pageShadowRoom, pageShadowRoom, pageShadowRoom, pageShadowRoom);
    _tabRow->setFrameShape(QFrame::NoFrame);
    _tabRow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _tabRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _tabRow->setWidget(_tabStrip);
    fillBackground(_tabRow->viewport(), Qt::white);
    auto *strip = new QHBoxLayout(_tabStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->setAlignment(Qt::AlignLeft);
    // The scroll area does not resize its widget by default, so the strip has to take its size
    // from its own layout; it then grows as setGroups adds tabs.
    strip->setSizeConstraint(QLayout::SetFixedSize);
    new MouseDragScroll(_tabRow, Qt::Horizontal, _tabRow);
    // No end check is needed here: setCurrentTab ignores an index outside the groups, so the arrow
    // does nothing on the first tab, and likewise the right one on the last.
    _leftArrow = arrowButton(QStringLiteral("ic_toggle_left"), _header, [this] { setCurrentTab(_currentTab - 1); });
    _rightArrow = arrowButton(QStringLiteral("ic_toggle_right"), _header, [this] { setCurrentTab(_currentTab + 1); });
    _leftArrow->setObjectName(QStringLiteral("MaterialTabLeft"));
    _rightArrow->setObjectName(QStringLiteral("MaterialTabRight"));
    // Empty until the groups are there.
    _header->hide();
    _pages->hide();
    // The pages' white reaches into the box's lower corners.
    clipToRoundedCorners(_pages, pageRadius);
    // The starting tab travels with the request because it can be checked only against the groups
    // that arrive.
    whenAnswered(groupLoader(controller), *this,
                 [this, startingTab](const QList<LabelMaterialGroup> &groups) { setGroups(groups, startingTab); });
}

// Wraps an adapter as the two loaders and begins on the group of its last material, or on the
// first if there is none. The loaders watch the adapter through a QPointer, since pages may ask
// for items long after construction; once it is gone they return an empty, cancelled future.
LabelMaterialDropdown::LabelMaterialDropdown(CorvanaController &controller, const CvMaterialAdapter &adapter,
                                             QWidget *parent)
    : LabelMaterialDropdown(
        controller,
        [adapter = QPointer<const CvMaterialAdapter>(&adapter)](CorvanaController &owner) {
            return adapter ? adapter->groups(owner) : QFuture<QList<LabelMaterialGroup>>();
        },
        [adapter = QPointer<const CvMaterialAdapter>(&adapter)](CorvanaController &owner,
                                                                const LabelMaterialGroup &group, int index) {
            return adapter ? adapter->children(owner, group, index) : QFuture<QList<LabelMaterialGroupChild>>();
        },
        adapter.lastMaterial() ? std::optional<int>(adapter.lastMaterial()->groupIndex) : std::nullopt, parent)
{}

// The counterpart of the pop in choose. A flyout closed without a choice carries no such value and
// gives nullopt.
std::optional<WillNewMaterial> LabelMaterialDropdown::chosenOf(const QVariant &result)
{
    if (!result.canConvert<WillNewMaterial>())
        return std::nullopt;
    return result.value<WillNewMaterial>();
}

// One index stands for a group, its tab and its page throughout the class, so all three are added
// in the same order. Tabs and pages are appended without removing earlier ones, so this expects to
// start from an empty dropdown.
void LabelMaterialDropdown::setGroups(const QList<LabelMaterialGroup> &groups, std::optional<int> startingTab)
{
    _groups = groups;
    for (int index = 0; index < _groups.size(); ++index) {
        auto *tab = new MaterialDropdownTab(_groups.at(index).title, _tabStrip);
        tab->setObjectName(QStringLiteral("MaterialTab%1").arg(index));
        // The index is captured by value; the loop variable is gone by the time the tab is
        // clicked.
        connect(tab, &QAbstractButton::clicked, this, [this, index] { setCurrentTab(index); });
        _tabStrip->layout()->addWidget(tab);
        _tabs.append(tab);
        auto *page = new MaterialDropdownGroupGridView(*_controller, _itemLoader, index, _groups.at(index), _pages);
        page->setObjectName(QStringLiteral("MaterialPage%1").arg(index));
        connect(page, &MaterialDropdownGroupGridView::childPressed, this,
                [this, index](int childIndex) { choose(index, childIndex); });
        // The sign gives the direction: -55 turns to the next tab, 55 to the previous one, and 39
        // either way does nothing.
        page->dragScroll()->setOnCrossDrag([this](int distance) {
            if (distance <= -swipeDistance)
                setCurrentTab(_currentTab + 1);
            else if (distance >= swipeDistance)
                setCurrentTab(_currentTab - 1);
        });
        _pages->addWidget(page);
    }
    _header->setVisible(true);
    _pages->setVisible(true);
    // Sizes the tab row before a tab is selected, because setCurrentTab scrolls that row and
    // depends on its width.
    layoutHeader();
    // A starting index that no longer fits falls back to the first tab: 5 with three groups gives
    // 0. With no groups at all, setCurrentTab rejects the 0 as well.
    setCurrentTab(startingTab && *startingTab >= 0 && *startingTab < _groups.size() ? *startingTab : 0);
}

// The one place that changes the current tab. An index out of range leaves everything as it was,
// which the arrows and the drags rely on.
void LabelMaterialDropdown::setCurrentTab(int index)
{
    if (index < 0 || index >= _groups.size())
        return;
    _currentTab = index;
    // Sets the state of all tabs, not just the two that change: a click has already toggled the
    // checkable button, so pressing the current tab would otherwise leave it unmarked.
    for (int tab = 0; tab < _tabs.size(); ++tab)
        _tabs.at(tab)->setChecked(tab == index);
    _tabRow->ensureWidgetVisible(_tabs.at(index), 0, 0);
    _pages->setCurrentIndex(index);
    // A page is started when its tab is turned to, not when it is built, and again on each return
    // to it.
    page(index)->start();
}

// Null for an index without a page, as QStackedWidget then returns no widget.
MaterialDropdownGroupGridView *LabelMaterialDropdown::page(int index) const
{
    return qobject_cast<MaterialDropdownGroupGridView *>(_pages->widget(index));
}

QAbstractButton *LabelMaterialDropdown::tab(int index) const
{
    return index >= 0 && index < _tabs.size() ? _tabs.at(index) : nullptr;
}

// Both indices must be valid, since neither the page nor the child is tested. childIndex comes
// from the page's own signal and refers to that page's children.
void LabelMaterialDropdown::choose(int groupIndex, int childIndex)
{
    const MaterialDropdownGroupGridView *source = page(groupIndex);
    const WillNewMaterial material{.group = source->group(),
                                   .groupIndex = groupIndex,
                                   .child = source->children().at(childIndex),
                                   .childIndex = childIndex};
    // The signal goes out before the pop, which may take this widget down with the layer. Outside
    // a flyout there is no layer, and the signal is the whole answer.
    emit chosen(material);
    if (FlyoutLayer *layer = FlyoutLayer::of(this))
        layer->pop(QVariant::fromValue(material));
}

QSize LabelMaterialDropdown::sizeHint() const
{
    return boxSize.grownBy(contentsMargins());
}

void LabelMaterialDropdown::resizeEvent(QResizeEvent *)
{
    // Header and pages are placed by hand, inside the margins kept for the shadow. The pages begin
    // exactly where the header ends.
    const QRect body = contentsRect();
    _header->setGeometry(body.x(), body.y(), body.width(), headerHeight);
    _pages->setGeometry(body.x(), body.y() + headerHeight, body.width(), body.height() - headerHeight);
    layoutHeader();
}

void LabelMaterialDropdown::layoutHeader()
{
    const int width = _header->width();
    // The line along the header's bottom edge stays visible below the tabs.
    const int rowHeight = headerHeight - 1;
    // Clamped at 0 for a header narrower than the two insets, which would otherwise give a
    // negative width.
    _tabRow->setGeometry(tabInset, 0, std::max(0, width - 2 * tabInset), rowHeight);
    const int arrowTop = (rowHeight - arrowSide) / 2;
    _leftArrow->setGeometry(0, arrowTop, arrowSide, arrowSide);
    _rightArrow->setGeometry(width - arrowSide, arrowTop, arrowSide, arrowSide);
    // Keeps the arrows above the tab row wherever the two overlap.
    _leftArrow->raise();
    _rightArrow->raise();
}

void LabelMaterialDropdown::paintEvent(QPaintEvent *)
{
    const CorvanaTheme &theme = CorvanaTheme::constant();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = contentsRect();
    // A soft shadow of rings that fade outwards.
    painter.setPen(Qt::NoPen);
    for (int ring = pageShadowRoom; ring >= 1; --ring) {
        // Alpha rises by 2 per ring towards the box: ring 10 gets 4 * 1 / 2 = 2 and ring 1 gets 4
        // * 10 / 2 = 20. The rings also overlap, which deepens the shadow further near the edge.
        painter.setBrush(QColor(0, 0, 0, 4 * (pageShadowRoom + 1 - ring) / 2));
        painter.drawRoundedRect(box.adjusted(-ring, -ring + 2, ring, ring + 2), pageRadius + ring, pageRadius + ring);
    }
    painter.setPen(QPen(theme.dividerColor, 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset puts the one-pixel outline on pixel centres; on whole coordinates
    // antialiasing would smear it over two pixels.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), pageRadius, pageRadius);
    if (!_groups.isEmpty()) {
        // The centre of the header's last pixel row, the one that layoutHeader leaves free below
        // the tabs. The line uses the divider pen set above and is left out while there are no
        // groups and so no header.
        const double lineY = box.top() + headerHeight - 0.5;
        painter.drawLine(QPointF(box.left() + 1, lineY), QPointF(box.right() - 1, lineY));
    }
}
