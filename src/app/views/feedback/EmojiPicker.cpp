/*
 * Builds a panel of fixed size, with a row of tab buttons above a stack of scrolled grids, and
 * edits the bound field directly. Tab, page and grid share one index: 0 is the recent list and i >
 * 0 is category i - 1. A choice in a grid arrives at choose, which writes to the field's editor,
 * records the emoji and then calls the callback. selectTab changes the page and moves the
 * indicator, whose place is a fractional tab number until placeIndicator turns it into pixels.
 * Once the field is destroyed, choose and backspace do nothing.
 */
#include "EmojiPicker.h"

#include "EmojiCatalog.h"
#include "EmojiGrid.h"
#include "EmojiRecents.h"
#include "design/BWPalette.h"
#include "design/BWTextField.h"
#include "design/BWTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int tabHeight = 36;
constexpr int indicatorHeight = 2;
const QColor iconGrey = QColor::fromRgba(0xFF9E9E9E);

// Replaces the button's whole style sheet, so anything else set there is lost at the next change
// of tab. color.name() writes #rrggbb, which drops any transparency.
void tint(QToolButton *button, const QColor &color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }").arg(color.name()));
}

QToolButton *iconButton(const QString &icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(icon);
    button->setAutoRaise(true);
    button->setFixedHeight(tabHeight);
    button->setCursor(Qt::PointingHandCursor);
    // Lets the buttons share the width of the row; placeIndicator takes the first tab's width for
    // all of them.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont font = button->font();
    font.setPixelSize(18);
    button->setFont(font);
    tint(button, iconGrey);
    return button;
}

} // namespace

EmojiPicker::EmojiPicker(BWTextField *field, std::function<void()> onChosen, QWidget *parent)
    : QWidget(parent)
    , _field(field)
    , _onChosen(std::move(onChosen))
{
    setFixedSize(pickerWidth, pickerHeight);
    ::fillBackground(this, Qt::white);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(sideMargin, 0, sideMargin, 0);
    tabRow->setSpacing(0);
    column->addLayout(tabRow);

    _pages = new QStackedWidget(this);
    const auto chosen = [this](const QString &emoji) { choose(emoji); };
    QStringList icons{EmojiCatalog::recentIcon()};
    for (const EmojiCategory &category : EmojiCatalog::categories())
        icons << category.icon;
    for (int i = 0; i < icons.size(); ++i) {
        QToolButton *tab = iconButton(icons[i], this);
        connect(tab, &QToolButton::clicked, this, [this, i] { selectTab(i); });
        tabRow->addWidget(tab);
        _tabs << tab;
        auto *grid = new EmojiGrid(columns, emojiSize, chosen);
        // The categories are shifted by one because the recent tab takes index 0, whose grid
        // showRecents fills.
        if (i > 0)
            grid->setEmoji(EmojiCatalog::categories()[i - 1].emoji);
        _grids << grid;
        if (i == 0) {
            // The recent page holds its grid and, while there is none, the notice.
            auto *recent = new QWidget;
            auto *stack = new QVBoxLayout(recent);
            stack->setContentsMargins(0, 0, 0, 0);
            _recentArea = scrolled(grid);
            stack->addWidget(_recentArea);
            _noRecents = new QLabel(QStringLiteral("No Recents"), recent);
            _noRecents->setAlignment(Qt::AlignCenter);
            QPalette palette = _noRecents->palette();
            palette.setColor(QPalette::WindowText, iconGrey);
            _noRecents->setPalette(palette);
            stack->addWidget(_noRecents);
            _pages->addWidget(recent);
        } else {
            _pages->addWidget(scrolled(grid));
        }
    }
    // U+FE0E asks for the text form of the symbol, so that the tint applies to it. The button is
    // not added to _tabs, so selectTab leaves its colour alone.
    _backspace = iconButton(QString::fromUtf16(u"\u232b\ufe0e"), this);
    tint(_backspace, BWPalette::color(BWPalette::primary));
    connect(_backspace, &QToolButton::clicked, this, &EmojiPicker::backspace);
    tabRow->addWidget(_backspace);

    auto *line = new QWidget(this);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, BWPalette::color(BWPalette::fieldBorder));
    line->setPalette(linePalette);
    column->addWidget(line);
    column->addWidget(_pages, 1);

    // The indicator belongs to no layout; placeIndicator sets its geometry by hand.
    _indicator = new QWidget(this);
    _indicator->setAutoFillBackground(true);
    QPalette indicatorPalette = _indicator->palette();
    indicatorPalette.setColor(QPalette::Window, BWPalette::color(BWPalette::primary));
    _indicator->setPalette(indicatorPalette);
    _slide = new QVariantAnimation(this);
    _slide->setDuration(indicatorMs);
    _slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { placeIndicator(value.toDouble()); });

    showRecents();
    // Comes last because it uses the tabs, the pages, the indicator and the animation. Start and
    // target are both 0, so nothing slides.
    selectTab(0);
}

// Wraps the grid in a scroll area that has no parent yet. The holder's layout takes over the grid
// and the area owns the holder, so the caller must add the area to a layout or a stack to give it
// an owner.
QWidget *EmojiPicker::scrolled(EmojiGrid *grid)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(sideMargin, 0, sideMargin, 0);
    layout->addWidget(grid);
    // Takes the spare height when the grid is shorter than the viewport.
    layout->addStretch(1);
    area->setWidget(holder);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, Qt::white);
    area->setPalette(palette);
    area->viewport()->setPalette(palette);
    holder->setPalette(palette);
    return area;
}

// Ignores an index outside the tabs, and leaves the current tab and a running slide as they are.
void EmojiPicker::selectTab(int index)
{
    if (index < 0 || index >= _tabs.size())
        return;
    const int from = _current;
    _current = index;
    for (int i = 0; i < _tabs.size(); ++i)
        tint(_tabs[i], i == index ? BWPalette::color(BWPalette::primary) : iconGrey);
    // choose refreshes only the emoji of the recent grid; the switch between grid and notice
    // happens here, before the page appears.
    if (index == 0)
        showRecents();
    _pages->setCurrentIndex(index);
    // A slide still running would overwrite the position set below. The new slide starts at the
    // previous tab, even if the bar had not reached it yet.
    _slide->stop();
    // A hidden picker has no motion to show, and the same tab has no distance to cover, so the bar
    // is put in place directly.
    if (!isVisible() || from == index) {
        placeIndicator(index);
        return;
    }
    _slide->setStartValue(double(from));
    _slide->setEndValue(double(index));
    _slide->start();
}

void EmojiPicker::placeIndicator(double tab)
{
    if (_tabs.isEmpty())
        return;
    const QRect first = _tabs.first()->geometry();
    const double width = first.width();
    // With the first tab at x = 10 and 34 wide, tab 1.5 gives 10 + 51 = 61. QRect::bottom() is the
    // last row inside the rectangle, so a tab 36 high at y = 0 gives 35 - 2 + 1 = 34, and the bar
    // covers rows 34 and 35.
    _indicator->setGeometry(int(first.x() + tab * width), first.bottom() - indicatorHeight + 1, int(width),
                            indicatorHeight);
    _indicator->raise();
}

void EmojiPicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The tabs get their real geometry when the layout is applied, which is after the constructor
    // first placed the bar.
    placeIndicator(_current);
}

// Exactly one of the two, the grid's area or the notice, is left visible in the recent page.
void EmojiPicker::showRecents()
{
    const QStringList &recents = EmojiRecents::list();
    _grids.first()->setEmoji(recents);
    _recentArea->setVisible(!recents.isEmpty());
    _noRecents->setVisible(recents.isEmpty());
}

void EmojiPicker::choose(const QString &emoji)
{
    if (!_field)
        return;
    QWidget *editor = _field->editor();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
        // textCursor() returns a copy, so it must be set back for the caret to end up after the
        // emoji.
        QTextCursor cursor = plain->textCursor();
        cursor.insertText(emoji);
        plain->setTextCursor(cursor);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->insert(emoji);
    EmojiRecents::add(emoji);
    // The recent page shows what was chosen only when it is opened again, so that it does not
    // move under the pointer.
    if (_current != 0)
        _grids.first()->setEmoji(EmojiRecents::list());
    if (_onChosen)
        _onChosen();
}

// Deletes the selection or, without one, the character before the caret, and then moves the caret
// to the end of the text. Neither the recent list nor the callback is involved.
void EmojiPicker::backspace()
{
    if (!_field)
        return;
    QWidget *editor = _field->editor();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
        QTextCursor cursor = plain->textCursor();
        cursor.deletePreviousChar();
        cursor.movePosition(QTextCursor::End);
        plain->setTextCursor(cursor);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->backspace();
        line->setCursorPosition(int(line->text().size()));
    }
}
