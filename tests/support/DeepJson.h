#pragma once
// The hostile document of the JSON readers' tests: `{"x":[[[...]]],"y":0}` with `depth` nested
// arrays, a text of about two bytes a level that overflows the stack of a recursive reader.

#include <string>

inline std::string deeplyNestedJson(int depth)
{
    return R"({"x":)" + std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']') + R"(,"y":0})";
}
