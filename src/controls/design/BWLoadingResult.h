#pragma once
// What the loading overlay hands back once the operation it waited for has ended.

#include <optional>

template<typename T>
struct BWLoadingResult
{
    // The operation's value; none when it produced nothing.
    std::optional<T> value;
};
