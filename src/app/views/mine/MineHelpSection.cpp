/*
 * Builds both states of a question once and then only shows or hides parts of them. A click on the
 * header calls toggle(), which flips _expanded, and showState() derives the weight of the
 * question, the arrow, the line and the answer from that flag. Code that changes _expanded must
 * call showState() afterwards, or the widgets no longer match it.
 */
#include "MineHelpSection.h"

#include "PreviewIcons.h"
#include "design/BWBoxDecoration.h"
#include "design/BWPalette.h"
#include "design/BWSpacedText.h"
#include "design/BWTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor answerFill = QColor::fromRgba(0xFFF5F6F7);
const QColor answerLineColor = QColor::fromRgba(0xFFEEEEEE);

// The question's row: every click on it counts (opening and closing quickly is fine).
class SectionHeader : public QWidget
{
public:
    explicit SectionHeader(std::function<void()> onTap)
        : _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The click counts on release and only inside the row: pressing here, dragging away and
    // letting go does nothing.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

// Paints its own rounded fill behind the answer text, which is a child widget and so is drawn on
// top of it.
class AnswerBox : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        BWBoxDecoration{answerFill, Qt::transparent, 0, 8}.paint(painter, rect());
    }
};

} // namespace

MineHelpSection::MineHelpSection(const HelpBean &entry, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _header = new SectionHeader([this] { toggle(); });
    auto *row = new QHBoxLayout(_header);
    row->setContentsMargins(10, 18, 10, 18);
    row->setSpacing(10);
    _question = plainLabel(entry.issue, BWTextStyle{16});
    _question->setWordWrap(true);
    // The question takes all the width left by the arrow, so the arrow stays at the right end and
    // a long question wraps.
    row->addWidget(_question, 1);
    _arrow = new QLabel;
    _arrow->setFixedSize(20, 20);
    row->addWidget(_arrow, 0, Qt::AlignVCenter);
    column->addWidget(_header);

    _line = new QWidget;
    _line->setFixedHeight(1);
    fillBackground(_line, answerLineColor);
    column->addWidget(_line);

    // The gap of 5 pixels above and below the answer lives in this outer widget, not in the
    // section's column. As _answerBox points to the outer one, hiding it takes the gap away too,
    // and a collapsed section leaves no empty strip.
    auto *outside = new QWidget;
    auto *margins = new QVBoxLayout(outside);
    margins->setContentsMargins(0, 5, 0, 5);
    auto *box = new AnswerBox;
    auto *inside = new QVBoxLayout(box);
    inside->setContentsMargins(16, 16, 16, 16);
    _answer = new BWSpacedText(entry.answer, BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::secondaryText)},
                               1.6);
    inside->addWidget(_answer);
    margins->addWidget(box);
    _answerBox = outside;
    column->addWidget(_answerBox);
    // Needed once here: until it runs the arrow has no picture, and neither the line nor the
    // answer is hidden.
    showState();
}

void MineHelpSection::toggle()
{
    _expanded = !_expanded;
    showState();
}

void MineHelpSection::showState()
{
    // The size is 16 in both states, so opening a question changes its weight but not its font
    // size.
    BWTextStyle{16, _expanded ? QFont::DemiBold : QFont::Normal, BWPalette::color(BWPalette::bodyText)}.applyTo(_question);
    _arrow->setPixmap(
        previewIcon(_expanded ? QStringLiteral("arrow_data_down.png") : QStringLiteral("arrow_right.png"), 20));
    // The two are always opposite, so exactly one of the line and the answer is meant to show
    // under the question.
    _line->setVisible(!_expanded);
    _answerBox->setVisible(_expanded);
}
