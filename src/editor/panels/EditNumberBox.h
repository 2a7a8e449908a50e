#pragma once
// The number row of the property panels: a caption above the editor's number field (one decimal
// unless told otherwise, a unit and small arrows at its right end). The box applies a value on
// Enter, on a step, on a click outside and on focus loss, never while the user types; `onChange`
// then gets the value, and the focus-loss callback runs once the box has applied its text.
//
// Refreshing the row with the element's value never touches a box that holds the focus, and a
// value the box only rounded for display is not reported back: focusing a box and leaving it
// without typing writes nothing.

#include "fluent/NumberText.h"

#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>

class FluentNumberBox;
class LabelNumberBox;
struct LabelNumberBoxOptions;

struct EditNumberSettings
{
    QString unit;
    NumberValue min;
    NumberValue max;
    double smallChange = 0.1;
    double largeChange = 1;
    std::function<void(NumberValue)> onChange;
    std::function<void(NumberValue)> onSubmitted;
};

// The untyped row; EditNumberBox<T> gives it the panel's number type.
class EditNumberBoxBase : public QWidget
{
    Q_OBJECT

public:
    // Takes the box's applied value (none when emptied); answers a value for the box to show and
    // apply instead, or none.
    using FocusLost = std::function<NumberValue(NumberValue)>;

    static constexpr int defaultPrecision = 1;
    static constexpr int boxHeight = 32;

    EditNumberBoxBase(NumberKind kind, const QString &caption, FocusLost onFocusLost, NumberValue value,
                      EditNumberSettings settings, QWidget *parent = nullptr);

    LabelNumberBox *field() const { return _field; }
    FluentNumberBox *numberBox() const;
    QLineEdit *lineEdit() const;
    // The element's value the row was last given.
    NumberValue number() const { return _value; }

    // The element's value after a build; the box shows it unless it holds the focus.
    void setNumber(NumberValue value);
    void setNumberBounds(NumberValue min, NumberValue max);
    // A length row follows the unit the user reads lengths in: its unit text and the decimals it
    // shows and takes.
    void setUnit(const QString &unit, int precision);

private:
    void applied(NumberValue value);
    void pushToBox();
    LabelNumberBoxOptions fieldOptions();

    NumberKind _kind;
    QString _caption;
    FocusLost _onFocusLost;
    int _precision = defaultPrecision;
    EditNumberSettings _settings;
    NumberValue _value;
    LabelNumberBox *_field;
};

template<class T>
class EditNumberBox : public EditNumberBoxBase
{
    static_assert(std::is_arithmetic_v<T>);

public:
    using Value = std::optional<T>;

    struct Options
    {
        QString unit;
        Value min;
        Value max;
        double smallChange = std::is_integral_v<T> ? 1 : 0.1;
        double largeChange = 1;
        std::function<void(Value)> onChange;
        std::function<void(Value)> onSubmitted;
    };

    EditNumberBox(const QString &caption, std::function<Value(Value)> onFocusLost, Value value, Options options = {},
                  QWidget *parent = nullptr)
        : EditNumberBoxBase(std::is_integral_v<T> ? NumberKind::whole : NumberKind::real, caption,
                            untypedFocusLost(std::move(onFocusLost)), toNumber(value), untyped(std::move(options)),
                            parent)
    {}

    Value value() const { return fromNumber(number()); }
    void setValue(Value value) { setNumber(toNumber(value)); }
    void setBounds(Value min, Value max) { setNumberBounds(toNumber(min), toNumber(max)); }

private:
    static NumberValue toNumber(Value value) { return value ? NumberValue(double(*value)) : std::nullopt; }
    static Value fromNumber(NumberValue value)
    {
        if (!value)
            return std::nullopt;
        if constexpr (std::is_integral_v<T>)
            return T(saturatingWhole(*value));
        else
            return T(*value);
    }
    static std::function<void(NumberValue)> untypedCall(std::function<void(Value)> call)
    {
        if (!call)
            return {};
        return [call = std::move(call)](NumberValue value) { call(fromNumber(value)); };
    }
    static FocusLost untypedFocusLost(std::function<Value(Value)> call)
    {
        if (!call)
            return {};
        return [call = std::move(call)](NumberValue value) { return toNumber(call(fromNumber(value))); };
    }
    static EditNumberSettings untyped(Options options)
    {
        return {options.unit,
                toNumber(options.min),
                toNumber(options.max),
                options.smallChange,
                options.largeChange,
                untypedCall(std::move(options.onChange)),
                untypedCall(std::move(options.onSubmitted))};
    }
};
