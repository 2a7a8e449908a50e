/*
 * Hands out runs of numbers from one process-wide atomic that holds the last number issued, so
 * concurrent callers get separate runs without a lock.
 */
#include "NodeKey.h"

#include <atomic>
#include <chrono>

namespace NodeKey {

namespace {
std::atomic<std::int64_t> lastIssued{0};
}

std::int64_t reserve(int count)
{
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::int64_t last = lastIssued.load();
    std::int64_t first = 0;
    do {
        // With last 1000, a clock at 900 and count 3, this takes 1001 to 1003; a failed exchange
        // reloads `last` and tries again.
        first = std::max<std::int64_t>(now, last + 1);
    } while (!lastIssued.compare_exchange_weak(last, first + std::max(count, 1) - 1));
    return first;
}

QString next()
{
    return QString::number(reserve(1));
}

} // namespace NodeKey
