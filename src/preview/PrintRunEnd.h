#pragma once
// The end of a print run, the one piece both previews end their prints with: a serial run of one
// job a label, and a single print, one job for its label. It follows what the run sent: the serial
// values of the labels whose jobs answered sent, the label whose job answered otherwise with its
// answer, the label being handed over, and the watch of the run's jobs. When the run ends it asks
// the print system what became of its jobs, as it tells at once (a job waiting or printing counts
// as kept); unless every label went and the printer kept them all, it says in a message that stays
// until it is read how many labels the printer kept, which serial values they carry, which labels
// did not print and which may not have printed. Either way it keeps that as a print record, and
// only then is the run over for the preview: the jobs not ended yet are followed on without it
// (FollowedPrint). A run the program quits during (or whose preview goes meanwhile) is kept with
// what it knows by then: a serial run quits (its job in progress gives up); a single print whose
// job is still on its way lets it go on unrecorded, as it always has, and one whose job went is
// kept.

#include "JobWatch.h"
#include "PrintRecord.h"
#include "PrintRunSent.h"
#include "PrinterUtil.h"
#include "TemplateBean.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct KeptLabels;

class PrintRunEnd : public QObject
{
    Q_OBJECT

public:
    // What the preview does once the print system told of the run's jobs: Print is offered again;
    // after a run whose every label printed, the preview closes.
    struct Preview
    {
        std::function<void()> offerPrintAgain;
        std::function<void()> close;
        // What a quit does to the print while it sends: a serial run stops, a single print's job
        // goes on.
        AtQuit whileSending = AtQuit::stops;
    };

    explicit PrintRunEnd(Preview preview, QObject *parent = nullptr);
    // Leaves a run not over yet.
    ~PrintRunEnd() override;

    // A run of `count` labels begins. `record` is its print record as kept when every label
    // printed; otherwise it is kept under the spans of the labels the printer kept.
    void begin(const TemplateBean &record, int count);
    // The run's jobs on the current printer are followed from now on.
    void watchJobs();
    // The job of the label showing `value` (empty: none) is being handed over, and has answered.
    void handingOver(const QString &value);
    void answered(PrintOutcome outcome);
    // Between begin and the run's end.
    bool going() const { return _going; }
    // The run ends, stopped early for `failure` when not empty: once the print system told of its
    // jobs, the preview is told to offer Print again, and the user reads what became of the run.
    void end(const QString &failure = {});
    // The program quits before the run is over: its job in progress gives up, and its record is
    // kept with the labels sent, without waiting for the print system to tell of them. False when
    // there was no run to end.
    bool quit();
    // The run is left without a record of its own: its job did not go (the preview tells why), or
    // the preview goes (or the program quits) and lets the job in progress go on unwatched. A run
    // that has ended already is kept as quit keeps it.
    void leave();

private:
    // What the run tells once the print system told of its jobs: the success, or the message of a
    // run whose labels did not all print; and its print record. Jobs still waiting or printing are
    // followed on from there.
    void tell(const std::vector<pixspool::JobFate> &fates, bool watched);
    // The print record of the run, with the labels as they stand. True when there was none to keep
    // or it was stored. The run is over for the preview then.
    bool keepRecord(const KeptLabels &labels);

    Preview _preview;
    PrintRunSent _sent;
    // Each end (and each quit) counts one up: the print system's word on an earlier one is dropped.
    int _ends = 0;
    bool _going = false;
    // Ended, its record not kept yet.
    bool _recordDue = false;
    std::optional<QString> _inFlight;
    std::shared_ptr<pixspool::JobWatch> _watch;
    QString _printer;
    std::optional<PrintRecord::Stored> _stored;
};
