#pragma once
// Collects the debug output of the code under test while it lives, for tests of diagnostics; the
// application's quiet categories (the undo history's notes) speak while it does.

#include <QStringList>

class DebugCapture
{
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture &) = delete;
    DebugCapture &operator=(const DebugCapture &) = delete;

    const QStringList &lines() const;
};
