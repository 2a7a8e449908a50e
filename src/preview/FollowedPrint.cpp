#include "FollowedPrint.h"

#include "AppEvents.h"
#include "EventBus.h"
#include "KeptLabels.h"
#include "PrintFailureText.h"
#include "PrinterUtil.h"
#include "WhenAnswered.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

void showMessage(const QStringList &lines, const KeptLabels &labels)
{
    BWMessageAlertOptions options;
    options.hideNegative = true;
    options.keptWhole = labels.wholes();
    BWDialogHelper::showMessageAlertDialog(lines.join(QLatin1Char('\n')),
                                           BWTranslation::text(QStringLiteral("generic_sure")), {}, options);
}

} // namespace

void FollowedPrint::follow(Told told, std::shared_ptr<pixspool::JobWatch> watch)
{
    if (!watch)
        return;
    if (std::ranges::find(told.fates, pixspool::JobFate::waiting) == told.fates.end()) {
        PrinterUtil::endWatch(std::move(watch));
        return;
    }
    // Outlives the preview: it goes once nothing is left to follow, or the program quits.
    auto *followed = new FollowedPrint(std::move(told), std::move(watch));
    followed->askAgain();
}

FollowedPrint::FollowedPrint(Told told, std::shared_ptr<pixspool::JobWatch> watch)
    : QObject(QCoreApplication::instance())
    , _told(std::move(told))
    , _watch(std::move(watch))
{
    eventBus().on<AppExitEvent>(this, [this](const AppExitEvent &) { finish(); });
}

void FollowedPrint::askAgain()
{
    whenAnswered(PrinterUtil::followJobs(_watch), *this, [this](const pixspool::JobsFollowed &news) {
        if (_watch)
            heard(news);
    });
}

void FollowedPrint::heard(const pixspool::JobsFollowed &news)
{
    if (news.fates.size() == _told.fates.size()) {
        const KeptLabels before = _told.sent.labels(_told.fates, true);
        const KeptLabels now = _told.sent.labels(news.fates, true);
        _told.fates = news.fates;
        if (now.dropped.size() > before.dropped.size() || now.uncertain.size() > before.uncertain.size())
            tellDropped(before, now);
    }
    if (news.printerStopped != _stopped) {
        _stopped = news.printerStopped;
        if (_stopped && !news.over)
            tellStopped(_stopped);
    }
    if (news.over)
        finish();
    else
        askAgain();
}

void FollowedPrint::tellDropped(const KeptLabels &before, const KeptLabels &now)
{
    // The labels dropped since the print was told, by the places they had in the run.
    KeptLabels::Labels droppedNow;
    for (qsizetype at = 0; at < now.dropped.size(); ++at) {
        if (!before.dropped.places.contains(now.dropped.places[at])) {
            droppedNow.values.append(now.dropped.values[at]);
            droppedNow.places.append(now.dropped.places[at]);
        }
    }
    // Labels whose jobs the print system no longer knows are named by what the run came to.
    QStringList told{droppedNow.isEmpty()
                         ? PrintFailureText::untoldLater(_told.printer, _told.sent.record.title)
                         : PrintFailureText::droppedLater(_told.printer, _told.sent.record.title, droppedNow)};
    told << _told.sent.whatBecameOf(now);
    if (!keepRecord(now))
        told << BWTranslation::text(QStringLiteral("failure_print_record_unsaved"));
    showMessage(told, now);
}

void FollowedPrint::tellStopped(const std::optional<std::string> &reason)
{
    const QString why = QString::fromStdString(reason.value_or(std::string()));
    showMessage({PrintFailureText::printerStopped(_told.printer, why, _told.sent.record.title)}, {});
}

bool FollowedPrint::keepRecord(const KeptLabels &now)
{
    // The record told before goes; the one of what printed takes its place.
    const std::optional<TemplateBean> record = _told.sent.recordOf(now);
    bool kept = true;
    std::optional<PrintRecord::Stored> stored;
    if (record) {
        PrintRecord::Stored where;
        kept = PrintRecord::store(*record, &where) == PrintRecordOutcome::stored;
        if (kept)
            stored = where;
    }
    if (kept && _told.stored)
        PrintRecord::remove(*_told.stored);
    if (kept)
        _told.stored = stored;
    return kept;
}

void FollowedPrint::finish()
{
    PrinterUtil::endWatch(std::exchange(_watch, {}));
    deleteLater();
}
