#pragma once
// The edit-filter hook of the kit's text fields and number boxes: every edit hands the old and the
// new value to the field's filters, and the field keeps what they return.

#include <QList>
#include <QString>

#include <memory>

struct BWEditValue
{
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;

    static BWEditValue collapsed(const QString &text, int caret) { return {text, caret, caret}; }
    bool operator==(const BWEditValue &) const = default;
};

class BWInputFormatter
{
public:
    virtual ~BWInputFormatter() = default;
    virtual BWEditValue formatEditUpdate(const BWEditValue &oldValue, const BWEditValue &newValue) const = 0;
};

using BWInputFormatters = QList<std::shared_ptr<const BWInputFormatter>>;

// Runs the filters in order, each on what the one before kept.
BWEditValue applyInputFormatters(const BWInputFormatters &formatters, const BWEditValue &oldValue,
                                 const BWEditValue &newValue);

// Keeps the text within `maxLength` UTF-16 units. An edit that would pass it keeps the text around
// what it replaced and as much of what it inserted as fits, cut before the first character that does
// not fit whole (a surrogate pair or a letter with its combining marks stays together or goes), so a
// paste over a selection is cut as a paste at the caret is; the caret follows what was kept.
class BWLengthLimitFormatter : public BWInputFormatter
{
public:
    explicit BWLengthLimitFormatter(int maxLength)
        : _maxLength(maxLength)
    {
    }
    BWEditValue formatEditUpdate(const BWEditValue &oldValue, const BWEditValue &newValue) const override;

private:
    int _maxLength;
};

// Keeps a field's text a number: "." becomes "0.", an empty text is kept, any other text that is
// not a whole floating-point number is refused with the old text and caret.
class BWNumInputFormatter : public BWInputFormatter
{
public:
    BWEditValue formatEditUpdate(const BWEditValue &oldValue, const BWEditValue &newValue) const override;
};
