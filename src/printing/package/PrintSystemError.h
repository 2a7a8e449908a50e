#pragma once
// What a backend throws when the print system itself stands in the way of a request: it did not
// answer within the wait a request is given, or it does not know the printer. A request the print
// system answered with a refusal is no such error: the operation answers false (or nothing).

#include <stdexcept>
#include <string>

namespace pixspool {

enum class PrintProblem {
    // No answer within the wait, or none at all: no connection, or one the print system dropped
    // without answering (it went away).
    noAnswer,
    // The print system answered that it has no such printer.
    noPrinter,
};

class PrintSystemError : public std::runtime_error
{
public:
    PrintSystemError(PrintProblem problem, const std::string &what)
        : std::runtime_error(what)
        , m_problem(problem)
    {}

    PrintProblem problem() const { return m_problem; }

private:
    PrintProblem m_problem;
};

} // namespace pixspool
