#pragma once
// A reachability source the test drives: it reports nothing until the test says so, so that an
// upload queue listening to it holds its list until then.

#include "ReachabilitySource.h"

class TestReachability : public ReachabilitySource
{
public:
    void start() override { ++starts; }
    void report(bool connected) { emit reachabilityChanged(connected); }

    int starts = 0;
};
