/*
 * Turns Qt's event-handling wait into a result GoogleTest can assert on.
 */
#include "WaitFor.h"

#include <QtCore/qtestsupport_core.h>

testing::AssertionResult waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    // The int cast holds timeouts up to about 24 days in milliseconds.
    if (QTest::qWaitFor(condition, static_cast<int>(timeout.count())))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "still false after " << timeout.count() << " ms";
}
