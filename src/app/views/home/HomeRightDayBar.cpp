/*
 * Builds the day, date and greeting labels from the clock and the translations and lays them out
 * around a sun picture. Everything is read in the constructor and nothing here refreshes it, so a
 * new day, hour or language shows only in a newly built bar. The greeting's text comes from the
 * key that greetingKey() picks.
 */
#include "HomeRightDayBar.h"

#include "AppTranslation.h"
#include "PreviewIcons.h"
#include "TimeUtil.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTime>
#include <QVBoxLayout>

namespace {
constexpr int sunSide = 36;
} // namespace

HomeRightDayBar::HomeRightDayBar(QWidget *parent)
    : QWidget(parent)
{
    const BWTextStyle dark{14, QFont::Normal, BWPalette::color(BWPalette::titleText)};
    const BWTextStyle grey{12, QFont::Normal, AppColor::homeLesserText};
    m_day = plainLabel(translate("generic_today") + u'（' + TimeUtil::now_weekDay() + u'）', dark);
    m_date = plainLabel(TimeUtil::now_yyyy1MM1dd(), grey);
    m_greeting = plainLabel(translate(greetingKey(TimeUtil::now().time())), dark);
    // A long greeting breaks into lines between the 16-pixel margins instead of asking for a wider
    // bar.
    m_greeting->setWordWrap(true);

    auto *sun = new QLabel;
    sun->setFixedSize(sunSide, sunSide);
    sun->setPixmap(previewIcon(QStringLiteral("weather_sun.png"), sunSide));

    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(3);
    lines->addWidget(m_day);
    lines->addWidget(m_date);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the text all spare width, which keeps the sun at the right edge.
    top->addLayout(lines, 1);
    top->addWidget(sun, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(20);
    column->addLayout(top);
    column->addWidget(m_greeting);
}

QString HomeRightDayBar::greetingKey(const QTime &time)
{
    // Only the hour counts: 11:59 still gets the morning key, 12:00 the afternoon's, and 00:30 the
    // morning's again.
    return time.hour() >= 12 ? QStringLiteral("hint_greetings_pm") : QStringLiteral("hint_greetings_am");
}
