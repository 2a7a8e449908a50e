#pragma once
// Waiting in a GoogleTest case for what the event loop brings about. Qt Test's own checking and
// waiting macros record a failure in Qt Test's log and return, so the GoogleTest case passes all
// the same; check this instead, saying what was awaited:
//     ASSERT_TRUE(waitFor([&] { return field->hasFocus(); })) << "the field takes the focus";

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

// Success once `condition` holds, handling events (deferred deletions too) for up to `timeout`;
// otherwise a failure that says how long it waited. An already true condition handles no events.
// The deadline only ends a wait for what never comes: a sanitizer build on a busy machine runs
// many times slower than on an idle one, so it is far longer than anything should take.
testing::AssertionResult waitFor(const std::function<bool()> &condition,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(30));
