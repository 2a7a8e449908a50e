#pragma once
// The failure of a label document reader: a value of another JSON type than the format fixes (text
// for a number, an integer where a double is stored, a missing required object). Readers stop at the
// first such value; the code that reads a whole document turns it into an error text for the user.

#include <stdexcept>
#include <string>

class LabelJsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
