#pragma once
// The process's peak resident memory, from the kernel's account of it. It is a high-water mark of
// the whole process: a benchmark run alone (--benchmark_filter) reports its own.

#include <sys/resource.h>

inline double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}
