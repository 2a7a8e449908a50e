#pragma once
// Node keys made from the current time in microseconds. Two calls never return the same key, even
// within one microsecond, because each key is at least one more than the one before.

#include <QString>

#include <cstdint>

namespace NodeKey {

// The next key, as decimal text.
QString next();

// Reserves `count` consecutive keys and returns the first; a paste numbers its copies from it.
std::int64_t reserve(int count);

} // namespace NodeKey
