#pragma once
// Input filters that reshape what is typed rather than refuse it: only digits kept, letters
// turned to upper case, and only the leading part of the text that matches a pattern kept.

#include "BWInputFormatter.h"

#include <QRegularExpression>

// Drops every character that is not a decimal digit.
class BWDigitsOnlyFormatter : public BWInputFormatter
{
public:
    BWEditValue formatEditUpdate(const BWEditValue &oldValue, const BWEditValue &newValue) const override;
};

class BWUpperCaseFormatter : public BWInputFormatter
{
public:
    BWEditValue formatEditUpdate(const BWEditValue &oldValue, const BWEditValue &newValue) const override;
};

// Keeps the match of `pattern` at the start of the text (the pattern should begin with "^"); a
// character that breaks it goes, and everything after it. No match leaves the text empty.
class BWLeadingMatchFormatter : public BWInputFormatter
{
public:
    explicit BWLeadingMatchFormatter(const QString &pattern)
        : _pattern(pattern)
    {}
    BWEditValue formatEditUpdate(const BWEditValue &oldValue, const BWEditValue &newValue) const override;

private:
    QRegularExpression _pattern;
};
