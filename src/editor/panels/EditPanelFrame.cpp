/*
 * Builds the common frame of a property panel: a scroll area holding a white column with an
 * optional title row, the body for the panel's rows, and a stretch. Title and padding can be set
 * again at any time, as they only touch widgets and layouts made in the constructor. A panel
 * placed inside another one calls embedInPanel, which removes the scroll area and keeps the
 * column. The static helpers give the rows their shared text styles and the side-by-side layout.
 */
#include "EditPanelFrame.h"

#include "config/CorvanaTheme.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The title row: a light grey ground with a 1-px line below.
class TitleRow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The divider is painted over the bottom pixel row of the ground; the title layout's bottom
    // margin of 1 keeps the text off it.
    void paintEvent(QPaintEvent *) override
    {
        const CorvanaTheme &theme = CorvanaTheme::constant();
        QPainter painter(this);
        painter.fillRect(rect(), theme.backgroundColor);
        painter.fillRect(QRect(0, height() - 1, width(), 1), theme.dividerColor);
    }
};

} // namespace

EditPanelFrame::EditPanelFrame(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("panelScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A press on a part of a field that takes no focus itself (a number box's arrows) would
    // otherwise hand the focus to the scroll area, and the field would commit on every press.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);

    // Has no parent until setWidget at the end of the constructor hands it to the scroll area.
    auto *content = new QWidget;
    fillBackground(content, Qt::white);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _titleRow = new TitleRow(content);
    _titleRow->setFixedHeight(titleHeight);
    auto *titleLine = new QHBoxLayout(_titleRow);
    titleLine->setContentsMargins(titleInset, 0, titleInset, 1);
    _title = plainLabel({}, CorvanaTheme::constant().textStyleBold(), _titleRow);
    _title->setObjectName(QStringLiteral("panelTitle"));
    titleLine->addWidget(_title);
    // The row starts hidden and takes no space until setTitle is given a title.
    _titleRow->hide();
    column->addWidget(_titleRow);

    auto *body = new QWidget(content);
    // The rows stand at their own heights; the column's stretch below takes the rest.
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _rows = new QVBoxLayout(body);
    _rows->setSpacing(0);
    _rows->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    column->addWidget(body);
    column->addStretch();
    scroll->setWidget(content);
}

BWTextStyle EditPanelFrame::labelStyle()
{
    const CorvanaTheme &theme = CorvanaTheme::constant();
    return theme.textStyle(theme.textColor, 14);
}

BWTextStyle EditPanelFrame::contentStyle()
{
    const CorvanaTheme &theme = CorvanaTheme::constant();
    return theme.textStyle(theme.titleColor, 12);
}

BWTextStyle EditPanelFrame::unitStyle()
{
    const CorvanaTheme &theme = CorvanaTheme::constant();
    return theme.textStyle(theme.hintColor, 12);
}

// Equal stretch gives both widgets the same share of the width beside the gap. The layout comes
// back without a parent, so the caller has to add it to another layout.
QHBoxLayout *EditPanelFrame::pairRow(QWidget *first, QWidget *second, int gap)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    return row;
}

void EditPanelFrame::setTitle(const std::optional<QString> &title)
{
    // Only an absent title hides the row; an empty string still shows it, blank.
    _titleRow->setVisible(title.has_value());
    if (title && _title->text() != *title)
        _title->setText(*title);
}

void EditPanelFrame::setPadding(const QMargins &padding)
{
    _rows->setContentsMargins(padding);
}

QLabel *EditPanelFrame::titleLabel() const
{
    // Asks for the explicit hidden flag, not isVisible, which would also be false while the panel
    // itself is not yet on screen.
    return _titleRow->isHidden() ? nullptr : _title.data();
}

void EditPanelFrame::embedInPanel()
{
    auto *scroll = findChild<QScrollArea *>(QStringLiteral("panelScroll"), Qt::FindDirectChildrenOnly);
    if (!scroll)
        return;
    // The order matters: the content has to leave the scroll area first, or deleting the area
    // would delete it as well. replaceWidget then puts it in the area's place and returns the old
    // layout item, which is the caller's to delete. The title and row pointers stay valid because
    // the content survives. A second call finds no scroll area and returns early.
    QWidget *content = scroll->takeWidget();
    delete layout()->replaceWidget(scroll, content);
    delete scroll;
}
