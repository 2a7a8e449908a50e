/*
 * Builds three segment buttons and tracks which one is current. A press only reports the page
 * through the callback; it changes neither the stored page nor the look. The owner answers by
 * calling setPage, so the bar shows what the code really holds, also after an undo.
 */
#include "CodeType.h"

#include "LabelLocalizationsDelegate.h"
#include "components/LabelButton.h"
#include "config/CorvanaTheme.h"
#include "design/BWBoxDecoration.h"

#include <QHBoxLayout>

// The callback is called without a check, so the owner must pass a real one.
CodeType::CodeType(std::function<void(int page)> onPage, QWidget *parent)
    : QWidget(parent)
    , _onPage(std::move(onPage))
{
    setObjectName(QStringLiteral("CodeType"));
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const CorvanaTheme &theme = CorvanaTheme::constant();
    const QString captions[] = {QStringLiteral("barcode_content"), QStringLiteral("new_serial"),
                                QStringLiteral("barcode_time")};
    for (int page = 0; page < 3; ++page) {
        auto *segment = new LabelButton(
            LabelButtonOptions{.onPressed =
                                   [this, page] {
                                       // Compared at the time of the press, against the page last
                                       // set by the owner.
                                       if (page != _page)
                                           _onPage(page);
                                   },
                               .fillColor = theme.backgroundColor,
                               .selectedFillColor = theme.primaryColor,
                               .height = barHeight,
                               .text = vlTr(captions[page]),
                               .textStyle = theme.textStyle(theme.textColor, 12),
                               .selectedTextStyle = theme.textStyle(Qt::white, 12)},
            this);
        segment->setObjectName(QStringLiteral("CodeTypeSegment%1").arg(page));
        row->addWidget(segment, 1);
        _segments.append(segment);
    }
    // Half the height of 32 gives a radius of 16, which makes the ends full half circles.
    clipToRoundedCorners(this, barHeight / 2.0);
}

void CodeType::setPage(int page)
{
    // The stored page starts at -1, so the first call with page 0 still gets through and selects a
    // segment. Later builds with an unchanged page stop here.
    if (page == _page)
        return;
    _page = page;
    for (int index = 0; index < _segments.size(); ++index) {
        LabelButtonOptions options = _segments.at(index)->options();
        options.selected = index == page;
        _segments.at(index)->setOptions(options);
    }
}
