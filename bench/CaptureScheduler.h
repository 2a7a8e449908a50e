#pragma once
// The private CUPS scheduler of the printing benchmarks, with the tests' "jobs" queue set (its
// capture queue keeps every job as a file): started with the tests' script on first use in the
// program's own folder, stopped when the program ends.

#include <string>

// The scheduler's socket.
const std::string &captureServer();
