#pragma once
// Work that answers through a callback, run under the loading view.

#include <functional>

// Runs `start` under the loading view, then `done` with its answer (false when it gave none) on
// the user-interface thread.
void underLoadingView(const std::function<void(std::function<void(bool)>)> &start, std::function<void(bool)> done);
