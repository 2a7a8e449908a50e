/*
 * Shows the captions as plain labels and catches their clicks through an event filter. A click
 * only reports its index through onTab; the owner has to answer with setSelectedIndex() to move
 * the mark. The underline is painted by the bar itself from the selected label's geometry, so it
 * follows the caption's width.
 */
#include "LoginTitleBar.h"

#include "PreviewIcons.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int barHeight = 40;
constexpr int underline = 3;
// Narrower than the 40 the captions would like: both English captions fit the form's width then.
constexpr int captionGap = 28;
} // namespace

LoginTitleBar::LoginTitleBar(const QStringList &captions, bool showBack, std::function<void()> onBack,
                             std::function<void(int)> onTab, QWidget *parent)
    : QWidget(parent)
    , _onTab(std::move(onTab))
{
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(captionGap);
    if (showBack) {
        BWButtonOptions options;
        options.icon = previewIcon(QStringLiteral("nav/nav_back.png"), 24);
        options.width = 30;
        options.height = 30;
        options.radius = 4;
        options.onPressed = std::move(onBack);
        _back = new BWButton(std::move(options));
        row->addWidget(_back);
        // The row already sets 28 between the arrow and the first caption; the spacer of 8 - 28 =
        // -20 brings that gap down to 8.
        row->addSpacing(8 - row->spacing());
    }
    for (const QString &text : captions) {
        QLabel *label = plainLabel(text, BWTextStyle{20});
        label->setCursor(Qt::PointingHandCursor);
        label->setFixedHeight(barHeight);
        label->installEventFilter(this);
        row->addWidget(label);
        _captions << label;
    }
    row->addStretch(1);
    setSelectedIndex(0);
}

// Restyles every caption, so the one selected before loses its bold type. An index outside the
// list leaves none bold and, in paintEvent(), none underlined. onTab is not called from here, so
// an owner may call this from its own tab handler without a loop.
void LoginTitleBar::setSelectedIndex(int index)
{
    _selected = index;
    for (int i = 0; i < _captions.size(); ++i)
        BWTextStyle{20, i == index ? QFont::DemiBold : QFont::Normal, BWPalette::color(BWPalette::titleText)}.applyTo(_captions[i]);
    update();
}

bool LoginTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The cast serves only to compare pointers with the stored captions; an object that is not
        // among them gives -1.
        const int index = int(_captions.indexOf(static_cast<QLabel *>(watched)));
        if (index >= 0 && _onTab)
            _onTab(index);
        // The release is used up even when no onTab was given.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LoginTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(0xFFEEEEEE));
    if (_selected < 0 || _selected >= _captions.size())
        return;
    // Drawn after the light line so that it covers it: at height 40 the line takes row 39 and the
    // underline rows 37 to 39.
    const QRect caption = _captions[_selected]->geometry();
    painter.fillRect(QRect(caption.left(), height() - underline, caption.width(), underline), BWPalette::color(BWPalette::primary));
}
