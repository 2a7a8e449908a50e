/*
 * Shows a label's name, size and column count as one line of text above a painted rule. The text
 * is put together by a static function, so it can be had without a widget, and setValues hands it
 * to a label that takes the whole row.
 */
#include "PreviewTemplateTitleBar.h"

#include "UnitUtil.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "design/BWTranslation.h"
#include "fluent/FluentOneLineText.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
// The full-width colon and comma of the line, whatever the language.
const QString colon = QStringLiteral("\uFF1A");
const QString comma = QStringLiteral("\uFF0C");
} // namespace

PreviewTemplateTitleBar::PreviewTemplateTitleBar(QWidget *parent)
    : QWidget(parent)
    , _label(new FluentOneLineText({}, this))
{
    setFixedHeight(barHeight);
    BWTextStyle{13, QFont::Normal, BWPalette::color(BWPalette::bodyText)}.applyTo(_label);
    // A long title must not widen the column.
    _label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the label off the pixel row where paintEvent draws the rule, y
    // = 37 at a height of 38.
    row->setContentsMargins(16, 0, 16, 1);
    row->addWidget(_label, 1);
}

QString PreviewTemplateTitleBar::text(const QString &title, int columnCount, double widthMm, double heightMm)
{
    // The parts are joined with + and not filled into placeholders, so a title that contains
    // something like %1 comes through unchanged.
    return BWTranslation::text(QStringLiteral("template_name")) + colon + title + QStringLiteral("   ")
           + BWTranslation::text(QStringLiteral("generic_specification")) + colon
           + UnitUtil::localSizeString(widthMm, heightMm) + comma + QString::number(columnCount) + QLatin1Char(' ')
           + BWTranslation::text(QStringLiteral("hint_template_custom_column1"));
}

void PreviewTemplateTitleBar::setValues(const QString &title, int columnCount, double widthMm, double heightMm)
{
    _label->setText(text(title, columnCount, widthMm, heightMm));
}

void PreviewTemplateTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), BWPalette::color(BWPalette::fieldBorder));
}
