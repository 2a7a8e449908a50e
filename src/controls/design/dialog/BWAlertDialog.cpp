/*
 * Stacks title bar, content and action bar in one column, and lays out the body of a message
 * alert. That body gives a question its full height at the bottom and leaves the rest to the
 * scrolling message. With pieces to keep whole, the label's text is computed anew from the stored
 * original when the scroll area's viewport is resized or the label's font changes.
 */
#include "BWAlertDialog.h"

#include "BWDialogTitleBar.h"
#include "design/BWPageContent.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "design/BWTranslation.h"
#include "design/KeptWholeText.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

BWAlertDialog::BWAlertDialog(QWidget *content, BWDialogActions actions, BWAlertDialogTitle title, QWidget *parent)
    : QWidget(parent)
    , _content(content)
{
    setFixedWidth(boxWidth);
    setMaximumHeight(maxHeight);
    fillBackground(this, Qt::white);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    if (title.showTitle) {
        _titleBar = new BWDialogTitleBar(title.title.value_or(BWTranslation::text(QStringLiteral("generic_tip"))), this);
        column->addWidget(_titleBar);
    }
    auto *contentBox = new QVBoxLayout;
    contentBox->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
    // The layout makes the content a child of the dialog, which from then on deletes it.
    contentBox->addWidget(content);
    column->addLayout(contentBox);

    _actionBar = new BWDialogActionBar(std::move(actions), this);
    auto *actionBox = new QVBoxLayout;
    // No top margin here: the content's own bottom margin already parts it from the buttons.
    actionBox->setContentsMargins(0, 0, contentMargin, contentMargin);
    actionBox->addWidget(_actionBar);
    column->addLayout(actionBox);
}

namespace {

constexpr int questionGap = 12;
// Lines of a message that scrolls, always shown.
constexpr int leastMessageLines = 3;

QLabel *alertLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::bodyText)}, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// The label has to exist before the scroll area that is built around it, which relies on the order
// of the members in the class.
BWAlertMessageWidget::BWAlertMessageWidget(const QString &message, const QString &question,
                                           QList<QStringList> keptWhole, QWidget *parent)
    : QWidget(parent)
    , _text(message)
    , _keptWhole(std::move(keptWhole))
    , _message(alertLabel(message, nullptr))
    , _area(verticalScroll(_message))
{
    _area->setParent(this);
    _area->viewport()->setAutoFillBackground(false);
    _message->setAutoFillBackground(false);
    if (!question.isEmpty())
        _question = alertLabel(question, this);
    if (!_keptWhole.isEmpty()) {
        // The dialog's size is asked at its content width; a scroll bar takes from that width. The
        // message is laid out for the room the scroll area gives it, not for the label's own width,
        // which is never less than the widest piece it was laid out with.
        layMessage(BWAlertDialog::contentWidth);
        // Two objects are watched because the line breaks depend on two things: the label's font
        // and the viewport's width.
        _message->installEventFilter(this);
        _area->viewport()->installEventFilter(this);
    }
}

void BWAlertMessageWidget::layMessage(int width)
{
    // Starts from _text, not from the label, so that joiners and spaces put in for an earlier
    // width don't pile up.
    const QString shown = KeptWholeText::laidOut(_text, _keptWhole, _message->font(), width);
    if (shown != _message->text())
        _message->setText(shown);
}

bool BWAlertMessageWidget::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == _area->viewport() && event->type() == QEvent::Resize)
        || (watched == _message && event->type() == QEvent::FontChange))
        layMessage(_area->viewport()->width());
    // The event still goes on to its receiver; here it is just observed.
    return QWidget::eventFilter(watched, event);
}

int BWAlertMessageWidget::questionHeight(int width) const
{
    return _question ? questionGap + _question->heightForWidth(width) : 0;
}

QSize BWAlertMessageWidget::sizeHint() const
{
    const int width = BWAlertDialog::contentWidth;
    return {width, _message->heightForWidth(width) + questionHeight(width)};
}

QSize BWAlertMessageWidget::minimumSizeHint() const
{
    const int width = BWAlertDialog::contentWidth;
    const int lines = leastMessageLines * _message->fontMetrics().lineSpacing();
    // A message shorter than three lines asks for no more than its own height.
    return {width, std::min(_message->heightForWidth(width), lines) + questionHeight(width)};
}

void BWAlertMessageWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // With a height of 300 and a question 40 high, questionHeight gives 52: the message gets 248,
    // and the question starts at 260, after the gap of 12.
    const int question = questionHeight(width());
    _area->setGeometry(0, 0, width(), height() - question);
    if (_question)
        _question->setGeometry(0, height() - question + questionGap, width(), question - questionGap);
}
