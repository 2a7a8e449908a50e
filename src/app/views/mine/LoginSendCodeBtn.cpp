/*
 * Lays a caption and a countdown over each other and shows one by making the other's text
 * transparent. Both stay in the layout, so the button keeps its size when the state changes. A tap
 * only calls onSend: the wait is started through the countdown's controller, and the owner must
 * call setCounting() to switch the look and block further taps.
 */
#include "LoginSendCodeBtn.h"

#include "AppTranslation.h"
#include "design/BWCountdown.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"

#include <QMouseEvent>
#include <QStackedLayout>

#include <algorithm>

namespace {

// Counted on both sides: a widest text of 60 pixels gives a button 100 wide.
constexpr int inset = 20;

void colour(QLabel *label, const QColor &color)
{
    BWTextStyle{14, QFont::Normal, color}.applyTo(label);
}

} // namespace

LoginSendCodeBtn::LoginSendCodeBtn(BWCountdownController *countdown, std::function<void()> onSend,
                                   std::function<void()> onFinish, QWidget *parent)
    : LoginFrameBox(parent)
    , _onSend(std::move(onSend))
    , _caption(plainLabel(translate("hint_code_get"), BWTextStyle{14}))
{
    BWCountdownOptions options;
    options.seconds = waitSeconds;
    options.build = &LoginSendCodeBtn::countdownText;
    options.onFinished = std::move(onFinish);
    _countdown = new BWCountdown(countdown, std::move(options));
    _caption->setAlignment(Qt::AlignCenter);
    _countdown->setAlignment(Qt::AlignCenter);

    auto *stack = new QStackedLayout(this);
    // StackAll keeps both labels visible at once; the default mode would show only the current
    // one.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(_countdown);
    stack->addWidget(_caption);
    // The caption keeps its whole width beside the code field, with the button's inset.
    setFixedWidth(std::max(_caption->sizeHint().width(), _countdown->sizeHint().width()) + 2 * inset);
    setCounting(false);
}

QString LoginSendCodeBtn::countdownText(int remaining)
{
    return QStringLiteral("( ") + QString::number(remaining) + QStringLiteral("s )");
}

// Changes the look and the tap lock, but neither starts nor stops the countdown itself.
void LoginSendCodeBtn::setCounting(bool counting)
{
    _counting = counting;
    const QColor primary = BWPalette::color(BWPalette::primary);
    colour(_caption, counting ? QColor(Qt::transparent) : primary);
    colour(_countdown, counting ? primary : QColor(Qt::transparent));
    setCursor(counting ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void LoginSendCodeBtn::mouseReleaseEvent(QMouseEvent *event)
{
    LoginFrameBox::mouseReleaseEvent(event);
    // The release has to fall inside the button, so a press can be called off by dragging away
    // before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !_counting && _onSend)
        _onSend();
}
