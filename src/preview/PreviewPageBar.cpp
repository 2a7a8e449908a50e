/*
 * Builds a row of tappable icons and shows where the preview stands among its pages. The bar keeps
 * no page index of its own: a tap only runs the caller's callback, and the caller reports the
 * resulting page through `setValues`, which redraws the icons and both labels. Each icon carries
 * its asset name as a property, which saves reloading an unchanged picture and lets `iconName`
 * answer what is shown.
 */
#include "PreviewPageBar.h"

#include "PreviewIcons.h"
#include "design/BWClick.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWSelectField.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// The dynamic property on each icon that holds its asset name; `setIcon` writes it, and `iconName`
// reads it.
const char *const iconProperty = "previewIcon";
} // namespace

PreviewPageBar::PreviewPageBar(PreviewPageCallbacks callbacks, QWidget *parent, BWMillisClock clock)
    : QWidget(parent)
    , _clock(std::move(clock))
{
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(iconGap);
    _small = icon(QStringLiteral("preview_scale_small.png"), std::move(callbacks.onImageSmall), this);
    _big = icon(QStringLiteral("preview_scale_big.png"), std::move(callbacks.onImageBig), this);
    _fit = icon(QStringLiteral("preview_scale_fit.png"), std::move(callbacks.onImageFit), this);
    row->addWidget(_small);
    row->addWidget(_big);
    row->addWidget(_fit);

    // The page controls keep their room when hidden, so the zoom icons never move.
    _pages = new QWidget(this);
    QSizePolicy keepRoom = _pages->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    // Expanding, together with the stretch factor given to it in the row, lets the page controls
    // take all the width right of the zoom icons.
    keepRoom.setHorizontalPolicy(QSizePolicy::Expanding);
    _pages->setSizePolicy(keepRoom);
    auto *pages = new QHBoxLayout(_pages);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->setSpacing(iconGap);
    _first = icon(QStringLiteral("preview_first_d.png"), std::move(callbacks.onFirst), _pages);
    _previous = icon(QStringLiteral("preview_pre_d.png"), std::move(callbacks.onPre), _pages);
    pages->addWidget(_first);
    pages->addWidget(_previous);
    pages->addStretch(1);
    _number = plainLabel({}, BWTextStyle{12, QFont::Normal, BWPalette::color(BWPalette::bodyText)}, _pages);
    // The fixed size keeps the number's box the same for page 9 and page 10, so its neighbours do
    // not shift while paging.
    _number->setFixedSize(48, 24);
    _number->setAlignment(Qt::AlignCenter);
    // A label paints no background of its own by default; without this the palette colour set
    // below would not show.
    _number->setAutoFillBackground(true);
    QPalette box = _number->palette();
    box.setColor(QPalette::Window, BWPalette::color(BWSelectField::fill));
    _number->setPalette(box);
    pages->addWidget(_number);
    _total = plainLabel({}, BWTextStyle{12, QFont::Normal, BWPalette::color(BWPalette::bodyText)}, _pages);
    pages->addWidget(_total);
    pages->addStretch(1);
    _next = icon(QStringLiteral("preview_next_n.png"), std::move(callbacks.onNext), _pages);
    _last = icon(QStringLiteral("preview_last_n.png"), std::move(callbacks.onLast), _pages);
    pages->addWidget(_next);
    pages->addWidget(_last);
    row->addWidget(_pages, 1);
    // Must come last, since it touches every page icon and both labels. It starts the bar as page
    // 1 of 1, with the page controls hidden.
    setValues(0, 1);
}

BWClick *PreviewPageBar::icon(const QString &name, std::function<void()> onTap, QWidget *parent)
{
    // Made without a parent because it is handed to the click widget as its child; `setIcon` gets
    // it back from there.
    auto *picture = new QLabel;
    picture->setAlignment(Qt::AlignCenter);
    BWClick::Options look;
    look.borderRadius = 4;
    auto *click = new BWClick(
        picture,
        [onTap = std::move(onTap)] {
            if (onTap)
                onTap();
        },
        look, parent, _clock);
    click->setFixedSize(tapSide, tapSide);
    // Has to follow the making of the click widget, because the name is stored on it and the
    // picture goes to its child.
    setIcon(click, name);
    return click;
}

void PreviewPageBar::setIcon(BWClick *icon, const QString &name)
{
    // Paging from 3 to 4 in the middle of a run leaves all four names as they were, so no picture
    // is loaded again.
    if (icon->property(iconProperty).toString() == name)
        return;
    icon->setProperty(iconProperty, name);
    // The cast holds only for widgets made by `icon`, whose child is a QLabel. Another kind of
    // child would make this undefined behaviour.
    static_cast<QLabel *>(icon->child())->setPixmap(previewIcon(name, iconSide));
}

QString PreviewPageBar::iconName(const BWClick *icon) const
{
    return icon->property(iconProperty).toString();
}

void PreviewPageBar::setValues(int index, int total)
{
    _pages->setVisible(total >= 2);
    // Of 3 pages, index 0 gives "d" at the start and "n" at the end, index 1 gives "n" for both,
    // and index 2 gives "n" and "d". A single page gives "d" for both.
    const QString atStart = index == 0 ? QStringLiteral("d") : QStringLiteral("n");
    const QString atEnd = index + 1 == total ? QStringLiteral("d") : QStringLiteral("n");
    setIcon(_first, QStringLiteral("preview_first_") + atStart + QStringLiteral(".png"));
    setIcon(_previous, QStringLiteral("preview_pre_") + atStart + QStringLiteral(".png"));
    setIcon(_next, QStringLiteral("preview_next_") + atEnd + QStringLiteral(".png"));
    setIcon(_last, QStringLiteral("preview_last_") + atEnd + QStringLiteral(".png"));
    // The index counts from 0 and the reader from 1, so index 0 shows as 1.
    _number->setText(QString::number(index + 1));
    _total->setText(BWTranslation::text(QStringLiteral("hint_print_page0")) + QLatin1Char(' ') + QString::number(total)
                    + QLatin1Char(' ') + BWTranslation::text(QStringLiteral("hint_print_page1")));
}
