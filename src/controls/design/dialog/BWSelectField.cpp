/*
 * Builds one tappable row, a text that takes the spare width and an arrow at its right end, and
 * hands back both the click widget and the label.
 */
#include "BWSelectField.h"

#include "design/BWClick.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>

BWSelectField BWSelectField::make(std::function<void()> onTap, QWidget *parent)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(10, 0, 10, 0);
    QLabel *text = plainLabel({}, BWTextStyle{12, QFont::Normal, BWPalette::color(BWPalette::bodyText)}, content);
    row->addWidget(text, 1);
    auto *arrow = new QLabel(content);
    arrow->setPixmap(assetPixmap(mipmap(QStringLiteral("arrow_data_down.png")))
                         .scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    row->addWidget(arrow);
    BWClick::Options look;
    look.borderRadius = 5;
    look.decoration = BWBoxDecoration{BWPalette::color(fill), BWPalette::color(BWPalette::fieldBorder), 1, 5};
    auto *click = new BWClick(content, std::move(onTap), look, parent);
    click->setFixedHeight(height);
    // The caller lays out the click widget and writes the chosen value into the label, which stays
    // empty until then.
    return {click, text};
}
