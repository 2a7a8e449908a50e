#include "BWDialogTitleBar.h"

#include "BWDialogHelper.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

BWDialogTitleBar::BWDialogTitleBar(const QString &title, QWidget *parent)
    : QWidget(parent)
    , _title(plainLabel(title, BWTextStyle{16, QFont::DemiBold, BWPalette::color(BWPalette::titleText)}, this))
{
    // A title longer than the dialog is wide goes on over more lines: cut off, or pushing the
    // dialog's buttons out of it, it would hide what the dialog asks.
    setMinimumHeight(barHeight);
    _title->setWordWrap(true);
    _title->setContentsMargins(0, titlePadding, 0, titlePadding);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(_title, 1);

    BWButtonOptions close;
    close.onPressed = [] { BWDialogHelper::dismiss(); };
    close.contentPadding = QMargins(20, 0, 20, 0);
    close.icon = assetPixmap(mipmap(QStringLiteral("title_bar/icon_system_close.png")))
                     .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    close.height = barHeight;
    _close = new BWButton(close, this);
    row->addWidget(_close);
}

void BWDialogTitleBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), BWPalette::color(BWPalette::titleBar));
}
