/*
 * Keeps a number box's text and its last committed value. Typing only replaces the text; steps,
 * Enter, presses and loss of focus commit it through updateValue, which parses, clamps and
 * converts it, then reports a value that differs from the last one. hostUpdate works the other way
 * and brings the host's value and bounds into the text. Callbacks and hooks may be empty, so each
 * is tested before its call.
 */
#include "FluentNumberBoxState.h"

#include <cmath>

FluentNumberBoxState::FluentNumberBoxState(FluentNumberBoxSettings settings, FluentNumberBoxCallbacks callbacks)
    : _settings(std::move(settings))
    , _callbacks(std::move(callbacks))
{
    // At first the host's value as it stands, not rounded to the precision.
    if (_settings.value)
        _text = _settings.kind == NumberKind::whole ? QString::number(saturatingWhole(*_settings.value))
                                                    : shortestRealText(*_settings.value);
}

void FluentNumberBoxState::edit(const QString &text)
{
    _text = text;
    if (_callbacks.onTextChanged)
        _callbacks.onTextChanged(text);
}

void FluentNumberBoxState::replaceText(const QString &text)
{
    _text = text;
    if (onTextReplaced)
        onTextReplaced(text);
}

void FluentNumberBoxState::updateValue(bool notify)
{
    NumberValue candidate;
    if (!_text.isEmpty()) {
        const auto parsed = parseNumberText(_text);
        // A text that is no number falls back to the last committed value, so a bad entry after 5
        // shows 5 again.
        candidate = parsed ? NumberValue(parsed->value) : previousValidValue();
        // The upper bound wins: the bounds are never compared with each other.
        if (candidate && _settings.max && *candidate > *_settings.max)
            candidate = _settings.max;
        else if (candidate && _settings.min && *candidate < *_settings.min)
            candidate = _settings.min;
        if (candidate)
            candidate = convertNumber(_settings.kind, *candidate);
        replaceText(candidate ? format(*candidate) : QString());
    }
    // An empty text arrives here without a candidate: clearing a box that held 5 reports an empty
    // value once, and a second commit reports nothing.
    if (candidate == previousValidValue())
        return;
    _previous = candidate;
    if (notify && _callbacks.onChanged)
        _callbacks.onChanged(candidate);
}

NumberValue FluentNumberBoxState::completeValue() const
{
    const auto parsed = parseNumberText(_text);
    if (!parsed)
        return std::nullopt;
    const double value = parsed->value;
    if ((_settings.max && value > *_settings.max) || (_settings.min && value < *_settings.min)
        || convertNumber(_settings.kind, value) != value)
        return std::nullopt;
    return value;
}

void FluentNumberBoxState::commitCompleteText()
{
    const NumberValue value = completeValue();
    if (!value)
        return;
    if (value != previousValidValue()) {
        _previous = value;
        if (_callbacks.onChanged)
            _callbacks.onChanged(value);
    }
    if (!_callbacks.onFocusLost)
        return;
    // Compared as shown text, so an answer that reads the same as the value leaves the user's
    // typing alone.
    if (const NumberValue replacement = _callbacks.onFocusLost(value); replacement && format(*replacement) != format(*value)) {
        putValue(*replacement);
        updateValue();
    }
}

void FluentNumberBoxState::step(double delta)
{
    if (requestFocus)
        requestFocus();
    const auto parsed = parseNumberText(_text);
    // A step starts from the text, committed or not; if that is no number, from the host's value,
    // else from 0.
    const double x = parsed ? parsed->value : _settings.value.value_or(0);
    const double next = x + delta;
    // Not yet clamped nor converted: the commit below applies the bounds and the kind.
    const bool whole = _settings.kind == NumberKind::whole && std::trunc(next) == next;
    // With max 10, a step of 10 from 9 writes 19 here and updateValue clamps it to 10;
    // onTextChanged sees only the final text.
    replaceText(formatNumber(whole ? NumberKind::whole : NumberKind::real, _settings.precision, next));
    updateValue();
    if (_callbacks.onTextChanged)
        _callbacks.onTextChanged(_text);
}

void FluentNumberBoxState::setFocused(bool focused)
{
    if (focused == _focused)
        return;
    // Changed before the commit, so a hostUpdate made from its callbacks already treats the box as
    // left.
    _focused = focused;
    if (!focused)
        commitEntry();
}

void FluentNumberBoxState::commitEntry()
{
    updateValue();
    if (!_callbacks.onFocusLost)
        return;
    if (const NumberValue replacement = _callbacks.onFocusLost(previousValidValue())) {
        putValue(*replacement);
        updateValue();
    }
}

NumberValue FluentNumberBoxState::enteredValue() const
{
    if (_text.isEmpty())
        return std::nullopt;
    const auto parsed = parseNumberText(_text);
    return parsed ? NumberValue(parsed->value) : previousValidValue();
}

bool FluentNumberBoxState::holds(NumberValue value) const
{
    const NumberValue committed = previousValidValue();
    if (!committed || !value)
        return !committed && !value;
    return format(*committed) == format(*value);
}

void FluentNumberBoxState::tapInText()
{
    // Forgets the box's own commit: if it reported 5 but the host still holds 3, the text 5
    // differs again and is reported once more.
    _previous = _settings.value;
    updateValue();
}

void FluentNumberBoxState::pointerDownOutside()
{
    if (unfocus)
        unfocus();
    // Commits even when the unfocus hook did not lead to setFocused(false).
    updateValue();
}

void FluentNumberBoxState::submit()
{
    updateValue();
    if (_callbacks.onSubmitted)
        _callbacks.onSubmitted(previousValidValue());
}

void FluentNumberBoxState::hostUpdate(const FluentNumberBoxSettings &settings)
{
    const FluentNumberBoxSettings old = _settings;
    // Stored before completeValue runs, so the typed text is judged by the new bounds and kind.
    _settings = settings;
    // The host showing back the value typed into the box keeps the text as the user typed it.
    const NumberValue typed = _focused ? completeValue() : std::nullopt;
    const bool echoesTyped = typed && settings.value && format(*typed) == format(*settings.value);
    if (old.value != settings.value && !echoesTyped) {
        if (settings.value)
            putValue(*settings.value);
        else
            replaceText({});
    } else if (old.value == settings.value) {
        const NumberValue previous = previousValidValue();
        // The host kept its value after a commit: with 3 held and 5 committed, an unfocused box
        // returns to 3 without reporting it.
        if (settings.value && previous && !_focused && *settings.value != *previous) {
            putValue(*settings.value);
            updateValue(false);
        }
    }
    const bool minSet = settings.min && settings.min != old.min;
    const bool maxSet = settings.max && settings.max != old.max;
    // A new or changed bound applies at once, even while the user types; a removed one changes
    // nothing.
    if (minSet || maxSet)
        updateValue(false);
}
