#pragma once
// The print record a preview keeps after its first successful print: a private local copy of the
// printed template, written as a template file named by the time into the records folder and
// registered in the database's record table under the same time stamp, so that the print record
// list shows it and the user can print it again.

#include "TemplateBean.h"

enum class PrintRecordOutcome {
    fileNotWritten,
    // The file was written but its row could not be stored; the file is removed again, since no
    // list would ever show it.
    rowNotStored,
    stored,
    // The user deleted the record meanwhile: it stays deleted.
    deleted,
};

class PrintRecord
{
public:
    PrintRecord() = delete;

    // Where a stored record lies: its row and its file.
    struct Stored
    {
        QString db_id;
        QString filePath;
        // The time of the print, which names the file and orders the list.
        qint64 timestamp = 0;
    };

    // The record as kept: the preview's copy, marked a private print record, with neither a row
    // nor a cloud id.
    static TemplateBean recordOf(TemplateBean printed);
    // Stores the record of `printed`; on success tells the lists through PrintRecordRefreshEvent,
    // and where it lies through `where` when given.
    static PrintRecordOutcome store(const TemplateBean &printed, Stored *where = nullptr);
    // Writes a stored record anew as `printed` (the printer kept fewer of its labels than told),
    // under the print's own time, and tells the lists; a record the user deleted stays deleted.
    static PrintRecordOutcome rewrite(const Stored &stored, const TemplateBean &printed);
    // Removes a stored record (its labels did not print after all) and tells the lists.
    static void remove(const Stored &stored);
};
