#pragma once
// The missing font dialog: first the question whether to download the fonts, then the progress of
// the downloads with the one button that stops them. It makes and registers its own controller and
// rebuilds whenever the controller announces an update.

#include "MissingFontLogic.h"

#include <QWidget>

class BWAlertDialog;
class QLabel;
class QProgressBar;
class QStackedLayout;

class MissingFontDialog : public QWidget
{
    Q_OBJECT

public:
    explicit MissingFontDialog(QList<std::shared_ptr<LvFontFamily>> fonts, QWidget *parent = nullptr);

    MissingFontLogic *logic() const { return _logic; }
    // The alert on show: the question, or the progress once downloading.
    BWAlertDialog *alert() const;
    QProgressBar *progressBar() const { return _bar; }
    QLabel *currentFontLabel() const { return _current; }
    QLabel *countLabel() const { return _count; }

private:
    void rebuild();
    BWAlertDialog *buildDownloadTip();
    BWAlertDialog *buildBeginDownload();
    void updateProgress();

    MissingFontLogic *_logic;
    QStackedLayout *_forms;
    BWAlertDialog *_question = nullptr;
    BWAlertDialog *_progress = nullptr;
    QProgressBar *_bar = nullptr;
    QLabel *_current = nullptr;
    QLabel *_count = nullptr;
};
