#pragma once
// The progress of a serial run being sent: counts PrintingChangeEvent from 0; its one control,
// Cancel, fires PrintCancelEvent and closes it.

#include "design/dialog/BWAlertDialog.h"

class PrintProgressView;

class PrintingDialog : public BWAlertDialog
{
    Q_OBJECT

public:
    static QString tag();

    explicit PrintingDialog(int total, QWidget *parent = nullptr);

    PrintProgressView *progress() const { return _progress; }

private:
    PrintProgressView *_progress;
};

// Shows the dialog over the window's layer, tag "Printing"; returns at once.
void showPrintingDialog(int total);
void dismissPrintingDialog();
