#include "FollowedPrint.h"

#include "AppEvents.h"
#include "EventBus.h"
#include "KeptLabels.h"
#include "LaterPrintNews.h"
#include "PrintFailureText.h"
#include "PrinterUtil.h"
#include "design/BWTranslation.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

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
    PrinterUtil::followJobs(followed->_watch, followed,
                            [followed](const pixspool::JobsFollowed &news) { followed->heard(news); });
}

FollowedPrint::FollowedPrint(Told told, std::shared_ptr<pixspool::JobWatch> watch)
    : QObject(QCoreApplication::instance())
    , _told(std::move(told))
    , _watch(std::move(watch))
    , _key(LaterPrintNews::nextPrint())
{
    eventBus().on<AppExitEvent>(this, [this](const AppExitEvent &) { finish(); });
}

void FollowedPrint::heard(const pixspool::JobsFollowed &news)
{
    if (!_watch)
        return;
    if (news.fates.size() == _told.fates.size()) {
        const KeptLabels before = _told.sent.labels(_told.fates, true);
        const KeptLabels now = _told.sent.labels(news.fates, true);
        _told.fates = news.fates;
        if (now.dropped.size() > before.dropped.size() || now.uncertain.size() > before.uncertain.size()) {
            QStringList told = this->news(now);
            if (!keepRecord(now))
                told << BWTranslation::text(QStringLiteral("failure_print_record_unsaved"));
            LaterPrintNews::tell(_key, told, now.wholes());
        }
    }
    // Labels that no longer wait (every job ended) no longer wait on a stopped printer.
    const std::optional<std::string> stopped = news.over ? std::nullopt : news.printerStopped;
    if (stopped != _stopped) {
        _stopped = stopped;
        PrinterUtil::setAtQuit(_watch, _stopped ? AtQuit::waitsOnStoppedPrinter : AtQuit::goesOnUntold);
        LaterPrintNews::printerStopped(
            _key, _told.printer, _stopped ? std::optional(QString::fromStdString(*_stopped)) : std::nullopt,
            _told.sent.record.title);
    }
    if (news.over)
        finish();
}

QStringList FollowedPrint::news(const KeptLabels &now) const
{
    const PrintRunSent &sent = _told.sent;
    QStringList lines;
    // Each label the printer did not print is named once, with every other it dropped so far.
    if (!now.dropped.isEmpty())
        lines << PrintFailureText::droppedLater(_told.printer, sent.record.title, now.dropped);
    if (!now.uncertain.isEmpty()) {
        if (now.dropped.isEmpty())
            lines << PrintFailureText::untoldLater(_told.printer, sent.record.title);
        lines << PrintFailureText::uncertain(now.uncertain);
    }
    // What went to the printer, as the print told it: taken whole by the print system.
    lines << PrintFailureText::progress(sent.count, sent.labels({}, false).kept);
    return lines;
}

bool FollowedPrint::keepRecord(const KeptLabels &now)
{
    const std::optional<TemplateBean> record = _told.sent.recordOf(now);
    // None to write anew: the user deleted it, or it could not be kept when the print told, as was
    // said then.
    if (!_told.stored)
        return true;
    if (!record) {
        PrintRecord::remove(*_told.stored);
        _told.stored.reset();
        return true;
    }
    const PrintRecordOutcome outcome = PrintRecord::rewrite(*_told.stored, *record);
    if (outcome == PrintRecordOutcome::deleted)
        _told.stored.reset();
    return outcome == PrintRecordOutcome::stored || outcome == PrintRecordOutcome::deleted;
}

void FollowedPrint::finish()
{
    PrinterUtil::endWatch(std::exchange(_watch, {}));
    deleteLater();
}
