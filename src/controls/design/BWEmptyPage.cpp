/*
 * Stacks the parts in one column between two stretches, which keeps the group in the vertical
 * middle at any height.
 */
#include "BWEmptyPage.h"

#include "BWPalette.h"
#include "BWTextStyle.h"
#include "theme/AppTheme.h"

#include <QLabel>
#include <QVBoxLayout>

BWEmptyPage::BWEmptyPage(const QString &image, const QString &text, QWidget *extra, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    if (!image.isEmpty()) {
        _image = new QLabel(this);
        _image->setFixedSize(180, 180);
        _image->setScaledContents(false);
        _image->setAlignment(Qt::AlignCenter);
        // Scaled here and not by the label, which would distort it: 360 by 180 pixels become 180
        // by 90, centred in the fixed square.
        _image->setPixmap(assetPixmap(image).scaled(180, 180, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        column->addWidget(_image, 0, Qt::AlignHCenter);
    }
    // Added without a picture too, so the text then sits 5 pixels below the middle.
    column->addSpacing(10);
    _text = plainLabel(text, BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::secondaryText)}, this);
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    // Across the whole width: a centred cell would keep the one-line height of a wrapped text and
    // cut its second line.
    column->addWidget(_text);
    if (extra)
        column->addWidget(extra, 0, Qt::AlignHCenter);
    column->addStretch();
}
