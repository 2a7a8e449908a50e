#pragma once
// The progress of the serial preview's page images: counts DealImagesChangeEvent, and its Cancel
// fires DealImagesCancelEvent and closes it. The title bar's close button closes it silently.

#include "design/dialog/BWAlertDialog.h"

class PrintProgressView;

class DealImagesDialog : public BWAlertDialog
{
    Q_OBJECT

public:
    static QString tag();

    DealImagesDialog(const QString &title, int done, int total, QWidget *parent = nullptr);

    PrintProgressView *progress() const { return _progress; }

private:
    PrintProgressView *_progress;
};

// Shows the dialog over the window's layer, tag "DealImages"; returns at once.
void showDealImagesDialog(int done, const QString &title, int total);
void dismissDealImagesDialog();
