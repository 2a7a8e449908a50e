#pragma once
// The start of the application, in its fixed order: the single instance (a later start hands its
// arguments over and ends), the command line's file kept for later, then the run (AppRun) until
// its window closes. Returns the process's exit code.

class QApplication;

int runApplication(QApplication &application);
