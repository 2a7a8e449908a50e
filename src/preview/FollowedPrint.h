#pragma once
// A print that has told the user what became of it while some of its jobs were still waiting or
// printing: those are followed on, without the preview, to their ends, for as long as the program
// runs. A label the printer drops then is told (LaterPrintNews), naming the label and the printer,
// and the print record is written anew to count only what printed (or removed, when nothing did;
// one the user deleted stays deleted); a printer that stops while the labels wait is told with its
// reason, and the labels stay with it. A quit stops the following and leaves the records as they
// are.

#include "JobWatch.h"
#include "PrintRecord.h"
#include "PrintRunSent.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FollowedPrint : public QObject
{
    Q_OBJECT

public:
    // The print as it was told.
    struct Told
    {
        PrintRunSent sent;
        QString printer;
        std::vector<pixspool::JobFate> fates;
        std::optional<PrintRecord::Stored> stored;
    };

    // Follows the jobs of `watch` that `told` has waiting, for as long as the program runs; ends
    // the watch at once when there is none.
    static void follow(Told told, std::shared_ptr<pixspool::JobWatch> watch);

private:
    FollowedPrint(Told told, std::shared_ptr<pixspool::JobWatch> watch);

    void heard(const pixspool::JobsFollowed &news);
    // What is to be read of the print now that the printer did not print all it was told to.
    QStringList news(const KeptLabels &now) const;
    // The record counts only what printed: written anew, or removed when nothing did.
    bool keepRecord(const KeptLabels &now);
    void finish();

    Told _told;
    std::shared_ptr<pixspool::JobWatch> _watch;
    const int _key;
    std::optional<std::string> _stopped;
};
