/*
 * Lays out a page title at the left and the refresh and service buttons at the right; a refresh
 * runs the callback given at construction, and setTitle changes the text later without touching
 * the rest.
 */
#include "TemplateRecordNavBar.h"

#include "NavBarButtons.h"
#include "design/BWClick.h"
#include "design/RotationAnimationTap.h"
#include "fluent/FluentTooltip.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

TemplateRecordNavBar::TemplateRecordNavBar(const QString &title, std::function<void()> refresh, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(32, 0, 24, 0);
    row->setSpacing(0);
    _title = plainLabel(title, BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::titleText)}, this);
    _title->setObjectName(QStringLiteral("navTitle"));
    row->addWidget(_title);
    // Takes the spare width and so holds both buttons at the right end, however long the title is.
    row->addStretch(1);

    _refresh = navbar::refreshButton(std::move(refresh));
    row->addWidget(navbar::withTooltip("generic_refresh", _refresh, this));
    row->addSpacing(5);

    _service = navbar::serviceButton(8);
    row->addWidget(navbar::withTooltip("mine_customer_service", _service, this));
}

void TemplateRecordNavBar::setTitle(const QString &title)
{
    _title->setText(title);
}

void TemplateRecordNavBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The lowest pixel row: at a bar height of 64 it lies at y = 63.
    painter.fillRect(QRect(0, height() - 1, width(), 1), BWPalette::color(BWPalette::fieldBorder));
}
