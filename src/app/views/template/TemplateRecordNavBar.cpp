#include "TemplateRecordNavBar.h"

#include "NavBarButtons.h"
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
    auto *heading = plainLabel(title, BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::titleText)}, this);
    heading->setObjectName(QStringLiteral("navTitle"));
    row->addWidget(heading);
    row->addStretch(1);

    _buttons = new NavBarButtons(std::move(refresh), this);
    row->addWidget(_buttons);
}

RotationAnimationTap *TemplateRecordNavBar::refreshButton() const
{
    return _buttons->refreshButton();
}

BWClick *TemplateRecordNavBar::serviceButton() const
{
    return _buttons->serviceButton();
}

void TemplateRecordNavBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), BWPalette::color(BWPalette::fieldBorder));
}
