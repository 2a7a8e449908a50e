#pragma once
// Another program taking the keyboard from the application, in a test: a top-level window of
// another kind than the application's own (no widget), shown and activated, so that none of the
// application's windows is active, as when the user clicks into another program. The user comes
// back by activating one of the application's windows again.

#include <gtest/gtest.h>

#include <QWindow>

#include <memory>

class QWidget;

// The other program's window once it has the keyboard; null when it did not get it.
std::unique_ptr<QWindow> anotherProgramTakesTheKeyboard();
// The user back in `window`, which is active again.
testing::AssertionResult backToWindow(QWidget *window);
