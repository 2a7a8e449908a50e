#pragma once
// The start of the application, in its fixed order: the single instance (a later start hands its
// arguments over and ends), the command line's file kept for later, local storage and the data
// layer's platform parts, the application's information, the printer preferences folder, and the
// window. Returns the process's exit code.

class QApplication;

int runApplication(QApplication &application);
