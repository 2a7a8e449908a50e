#pragma once
// The rules of a number box without its widget: the text it shows, parsing, clamping and
// committing, steps, focus loss, submitting, and what a new configuration from the host does.
// The widget forwards its events here and shows the text this state keeps.

#include "NumberText.h"

#include <QString>

#include <functional>

struct FluentNumberBoxSettings
{
    NumberKind kind = NumberKind::real;
    // The value the host holds.
    NumberValue value;
    double smallChange = 1;
    int largeChange = 10;
    int precision = 2;
    NumberValue min;
    NumberValue max;
};

struct FluentNumberBoxCallbacks
{
    // Each newly committed value.
    std::function<void(NumberValue)> onChanged;
    // The raw text after every edit, and the new text after every step.
    std::function<void(const QString &)> onTextChanged;
    // Asked for a replacement when the box loses focus; nothing keeps the committed value.
    std::function<NumberValue(NumberValue)> onFocusLost;
    // The committed value when the user presses Enter.
    std::function<void(NumberValue)> onSubmitted;
};

class FluentNumberBoxState
{
public:
    FluentNumberBoxState(FluentNumberBoxSettings settings, FluentNumberBoxCallbacks callbacks);

    const FluentNumberBoxSettings &settings() const { return _settings; }
    const QString &text() const { return _text; }
    bool focused() const { return _focused; }
    // The last committed value; the host's value until the first commit.
    NumberValue previousValidValue() const { return _previous.value_or(_settings.value); }

    // The widget's hooks: text rewritten by the rules, and the focus moves that steps and outside
    // presses make.
    std::function<void(const QString &)> onTextReplaced;
    std::function<void()> requestFocus;
    std::function<void()> unfocus;

    void setCallbacks(FluentNumberBoxCallbacks callbacks) { _callbacks = std::move(callbacks); }

    // The user typed: the text as the input filters kept it. Nothing is committed.
    void edit(const QString &text);

    void incrementSmall() { step(_settings.smallChange); }
    void decrementSmall() { step(-_settings.smallChange); }
    void incrementLarge() { step(_settings.largeChange); }
    void decrementLarge() { step(-_settings.largeChange); }

    // Commits the text: parse, clamp, convert, rewrite, and report a changed value.
    void updateValue(bool notify = true);
    // Commits the text as leaving the box does (the value, then the focus-loss callback) when it
    // holds a number the box takes as it stands (within the bounds, of the box's kind), and leaves
    // the text as typed unless the host answers another value: for a command that needs the value
    // while the user goes on typing. Any other text, an unfinished entry, changes nothing.
    void commitCompleteText();
    // Commits the text as leaving the box does: the value, then the focus-loss callback's answer.
    void commitEntry();
    // The value the text stands for as a commit reads it, before the bounds and the kind apply:
    // none for an empty text, the value committed last for a text that is no number.
    NumberValue enteredValue() const;
    // Whether the value committed last is `value` as the box shows numbers.
    bool holds(NumberValue value) const;
    // The user's entry, committed already, shown again as they left it: nothing is reported.
    void resumeEntry(const QString &text) { _text = text; }

    void setFocused(bool focused);
    // A press into the text commits what the host never received.
    void tapInText();
    void pointerDownOutside();
    void submit();

    // The host rebuilt the box with `settings`.
    void hostUpdate(const FluentNumberBoxSettings &settings);

    QString format(double value) const { return formatNumber(_settings.kind, _settings.precision, value); }

private:
    // The value the text holds when the box would take it unchanged, else nothing.
    NumberValue completeValue() const;
    void step(double delta);
    void replaceText(const QString &text);
    void putValue(double value) { replaceText(format(value)); }

    FluentNumberBoxSettings _settings;
    FluentNumberBoxCallbacks _callbacks;
    QString _text;
    bool _focused = false;
    std::optional<NumberValue> _previous;
};
