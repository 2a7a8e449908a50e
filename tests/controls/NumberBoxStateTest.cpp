/*
 * Checks the number box logic without any widget: formatting, parsing, the rules for committing a
 * value, and what happens when the host sends new settings. Typed text stays uncommitted until an
 * update, submit, tap, step or focus loss turns it into a value, which is then bounded, formatted
 * and reported if it changed. Recorder collects those reports, so the tests can check both the
 * visible text and what the host was told. The last test covers the separate filter that accepts
 * or refuses single edits while typing.
 */
#include "fluent/FluentNumberBoxState.h"
#include "label/PrecisionLimitFormatter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// An empty min or max means no bound on that side. The fixed 10 is the large step, which is why
// one decrementLarge() from an absent value gives -10.
FluentNumberBoxSettings real(NumberValue value, int precision = 2, NumberValue min = {}, NumberValue max = {},
                             double smallChange = 1)
{
    return {NumberKind::real, value, smallChange, 10, precision, min, max};
}

// The precision of 2 has no effect here, since whole numbers are shown without decimals.
FluentNumberBoxSettings whole(NumberValue value, double smallChange = 1)
{
    return {NumberKind::whole, value, smallChange, 10, 2, {}, {}};
}

// The committed values a box reports to its host, in order.
struct Recorder
{
    QList<NumberValue> changes;
    QStringList texts;
    QList<NumberValue> submits;

    // The callbacks capture this, so the recorder must outlive every state that uses them. The
    // focus-loss callback is left empty; a test that needs it sets it on the returned copy.
    FluentNumberBoxCallbacks callbacks()
    {
        return {[this](NumberValue v) { changes << v; }, [this](const QString &t) { texts << t; }, nullptr,
                [this](NumberValue v) { submits << v; }};
    }
};

} // namespace

TEST(NumberTextTest, DisplayTextRoundsHalvesAwayAndKeepsAPoint)
{
    // Rounding scales by a power of ten, rounds and scales back: 12.45 at precision 1 becomes
    // 124.5, then 125, then 12.5. A negative precision rounds left of the point, so 1234 at -1
    // becomes 123.4, 123 and 1230. For 1e307 the scaling by 100 would overflow, and the number is
    // shown unrounded. Whole numbers beyond the 64-bit range stop at its limits.
    const struct
    {
        NumberKind kind;
        int precision;
        double value;
        const char *text;
    } cases[] = {
        {NumberKind::real, 2, 1.005, "1.0"}, // 100.49999... in double precision
        {NumberKind::real, 2, 3, "3.0"},
        {NumberKind::real, 1, 12.45, "12.5"},
        {NumberKind::real, 1, -12.45, "-12.5"},
        {NumberKind::real, 2, 0.125, "0.13"},
        {NumberKind::real, 0, 1e21, "1e+21"},
        {NumberKind::real, 8, 1.5e-7, "1.5e-7"},
        {NumberKind::real, -1, 1234, "1230.0"},
        {NumberKind::real, 2, 1e307, "1e+307"},
        {NumberKind::whole, 2, 42, "42"},
        {NumberKind::whole, 2, 1e30, "9223372036854775807"},
        {NumberKind::whole, 2, -1e30, "-9223372036854775808"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumber(c.kind, c.precision, c.value), QLatin1String(c.text)) << c.value;
}

TEST(NumberTextTest, ParsesDecimalTextOnly)
{
    // An empty optional means the text must be refused. That includes forms some parsers accept,
    // such as "nan", "inf" and hexadecimal, as well as "1e400", which exceeds a double, and the
    // decimal comma.
    const struct
    {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {" 12.5 ", 12.5}, {"-3", -3}, {"+4", 4}, {"1e3", 1000}, {"5.", 5}, {".5", 0.5},
        {"nan", {}}, {"NaN", {}}, {"inf", {}}, {"Infinity", {}}, {"0x1p3", {}}, {"0x10", {}},
        {"1e400", {}}, {"abc", {}}, {".", {}}, {"1.2.3", {}}, {"", {}}, {"1,5", {}},
    };
    for (const auto &c : cases) {
        const auto parsed = parseNumberText(QLatin1String(c.text));
        // Must stop the test on a mismatch, because the expected value is dereferenced just below.
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->value, *c.value) << c.text;
        }
    }
    // NaN has no nearest whole number, so 0 is the agreed result.
    EXPECT_EQ(saturatingWhole(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(NumberBoxStateTest, CommitRules)
{
    // A value is reported only if it differs from the last one. A whole 1 stepped by 0.1 gives
    // 1.1, truncates back to 1 and stays silent; 190 stepped up gives 191, is clamped to 190 and
    // stays silent too.
    const struct
    {
        const char *name;
        FluentNumberBoxSettings settings;
        // Runs on a new state for each case. edit() alone commits nothing; updateValue(), a step
        // or a tap does.
        std::function<void(FluentNumberBoxState &)> act;
        const char *text;
        // Everything reported, in order. An empty list means silence, while a list holding one
        // empty NumberValue means the box reported "no value" once. With min 100 above max 10,
        // typing 500 gives 10 and typing 5 gives 100, so each bound acts on its own side.
        QList<NumberValue> changes;
    } cases[] = {
        {"whole box stepping by 0.1 does not move", whole(1, 0.1), [](auto &s) { s.incrementSmall(); }, "1", {}},
        {"max 190 with Up stays and reports nothing", real(190.0, 1, {}, 190.0),
         [](auto &s) { s.incrementSmall(); }, "190.0", {}},
        {"typed 191 clamps to the max", real(12.0, 1, 3.0, 190.0),
         [](auto &s) { s.edit(QStringLiteral("191")); s.updateValue(); }, "190.0", {190.0}},
        {"empty text reports no value once", real(5.0),
         [](auto &s) { s.edit({}); s.updateValue(); s.updateValue(); }, "", {NumberValue()}},
        {"abc falls back to the last value", real(5.0),
         [](auto &s) { s.edit(QStringLiteral("abc")); s.updateValue(); }, "5.0", {}},
        {"nan falls back to the last value", real(5.0),
         [](auto &s) { s.edit(QStringLiteral("7")); s.updateValue(); s.edit(QStringLiteral("nan")); s.updateValue(); },
         "7.0", {7.0}},
        {"a hexadecimal float falls back", real(5.0),
         [](auto &s) { s.edit(QStringLiteral("0x1p4")); s.updateValue(); }, "5.0", {}},
        {"min above max: above max becomes max", real(50.0, 2, 100.0, 10.0),
         [](auto &s) { s.edit(QStringLiteral("500")); s.updateValue(); }, "10.0", {10.0}},
        {"min above max: below min becomes min", real(50.0, 2, 100.0, 10.0),
         [](auto &s) { s.edit(QStringLiteral("5")); s.updateValue(); }, "100.0", {100.0}},
        {"whole box truncates toward zero", whole(0),
         [](auto &s) { s.edit(QStringLiteral("-7.9")); s.updateValue(); }, "-7", {-7.0}},
        {"whole box holds a huge value", whole(0),
         [](auto &s) { s.edit(QStringLiteral("1e300")); s.updateValue(); }, "9223372036854775807",
         {9223372036854775807.0}},
        {"stepping from empty text uses the host's value", real(4.0),
         [](auto &s) { s.edit({}); s.incrementSmall(); }, "5.0", {5.0}},
        {"stepping from an absent value starts at 0", real({}),
         [](auto &s) { s.decrementLarge(); }, "-10.0", {-10.0}},
        {"2 equals 2.0: nothing to report", real(2.0),
         [](auto &s) { s.edit(QStringLiteral("2")); s.updateValue(); }, "2.0", {}},
        {"a tap commits typed text", real(2.0),
         [](auto &s) { s.edit(QStringLiteral("3.5")); s.tapInText(); }, "3.5", {3.5}},
    };
    for (const auto &c : cases) {
        Recorder recorder;
        FluentNumberBoxState state(c.settings, recorder.callbacks());
        c.act(state);
        EXPECT_EQ(state.text(), QLatin1String(c.text)) << c.name;
        EXPECT_EQ(recorder.changes, c.changes) << c.name;
    }
}

TEST(NumberBoxStateTest, StartsWithThePlainTextOfTheValue)
{
    // The first text is not rounded to the precision: 1.005 stays "1.005", although formatting it
    // at precision 2 gives "1.0". An absent value starts with empty text.
    Recorder recorder;
    EXPECT_EQ(FluentNumberBoxState(real(12.0, 0), recorder.callbacks()).text(), QStringLiteral("12.0"));
    EXPECT_EQ(FluentNumberBoxState(real(1.005, 2), recorder.callbacks()).text(), QStringLiteral("1.005"));
    EXPECT_EQ(FluentNumberBoxState(real({}), recorder.callbacks()).text(), QString());
}

TEST(NumberBoxStateTest, StepReportsTheValueThenTheText)
{
    // Both callbacks write to one list, so their relative order can be checked, which two separate
    // lists could not show.
    QStringList order;
    FluentNumberBoxState state(real(1.0, 1, {}, {}, 0.5),
                               {[&](NumberValue v) { order << QStringLiteral("value %1").arg(*v); },
                                [&](const QString &t) { order << QStringLiteral("text ") + t; }, nullptr, nullptr});
    int focusRequests = 0;
    state.requestFocus = [&] { ++focusRequests; };
    state.incrementSmall();
    EXPECT_EQ(order, QStringList({QStringLiteral("value 1.5"), QStringLiteral("text 1.5")}));
    EXPECT_EQ(focusRequests, 1);
}

TEST(NumberBoxStateTest, SubmitAndFocusLoss)
{
    Recorder recorder;
    auto callbacks = recorder.callbacks();
    // An empty return value means the host has no correction; anything above 50 is answered with
    // 50.
    callbacks.onFocusLost = [](NumberValue v) { return v && *v > 50 ? NumberValue(50.0) : NumberValue(); };
    FluentNumberBoxState state(real(10.0, 1), callbacks);
    state.edit(QStringLiteral("20"));
    state.submit();
    EXPECT_EQ(recorder.changes, QList<NumberValue>({20.0}));
    EXPECT_EQ(recorder.submits, QList<NumberValue>({20.0}));
    // Submitting again without an edit still reports a submit, but no change, as the value is the
    // same.
    state.submit();
    EXPECT_EQ(recorder.submits.size(), 2);
    EXPECT_EQ(recorder.changes.size(), 1);

    // Focus has to be gained first, so that the later call is a real loss of focus.
    state.setFocused(true);
    state.edit(QStringLiteral("80"));
    // Leaving the box commits 80 and reports it. The callback then answers 50, which is taken over
    // and reported as a further change.
    state.setFocused(false);
    // The committed 80 goes to the host, which answers with its own correction.
    EXPECT_EQ(recorder.changes, QList<NumberValue>({20.0, 80.0, 50.0}));
    EXPECT_EQ(state.text(), QStringLiteral("50.0"));
}

TEST(NumberBoxStateTest, HostUpdates)
{
    Recorder recorder;
    FluentNumberBoxState state(real(10.0, 1, 0.0, 100.0), recorder.callbacks());

    // A new value replaces typed, uncommitted text; the last committed value stays.
    state.edit(QStringLiteral("33"));
    // The host's value moves from 10 to 12, so the typed 33 is dropped. Nothing is reported,
    // because the host already knows its own value.
    state.hostUpdate(real(12.0, 1, 0.0, 100.0));
    EXPECT_EQ(state.text(), QStringLiteral("12.0"));
    EXPECT_EQ(recorder.changes, QList<NumberValue>());

    // An absent value empties the text.
    state.hostUpdate(real({}, 1, 0.0, 100.0));
    EXPECT_EQ(state.text(), QString());

    // The host kept its own value after a commit: the box shows it again without reporting.
    state.hostUpdate(real(12.0, 1, 0.0, 100.0));
    state.edit(QStringLiteral("40"));
    state.updateValue();
    EXPECT_EQ(recorder.changes, QList<NumberValue>({40.0}));
    // The host sends 12 again although 40 was reported, meaning it did not accept the change.
    // Compared with its previous settings nothing is new, so the box must notice the difference
    // from its own committed value.
    state.hostUpdate(real(12.0, 1, 0.0, 100.0));
    EXPECT_EQ(state.text(), QStringLiteral("12.0"));
    // The refused 40 is gone from the stored value too, not only from the text.
    EXPECT_EQ(state.previousValidValue(), NumberValue(12.0));
    EXPECT_EQ(recorder.changes.size(), 1);

    // ... but not while the user is in the box.
    state.edit(QStringLiteral("41"));
    state.updateValue();
    // Focus is set after the commit and before the host's answer, so the same 12 that replaced 40
    // above now leaves 41 in place.
    state.setFocused(true);
    state.hostUpdate(real(12.0, 1, 0.0, 100.0));
    EXPECT_EQ(state.text(), QStringLiteral("41.0"));

    // New bounds apply at once and quietly.
    const qsizetype reported = recorder.changes.size();
    // Only the maximum changes, from 100 to 20, while the box is still focused. The kept 41 is
    // clamped to 20; it does not jump to the host's 12.
    state.hostUpdate(real(12.0, 1, 0.0, 20.0));
    EXPECT_EQ(state.text(), QStringLiteral("20.0"));
    EXPECT_EQ(state.previousValidValue(), NumberValue(20.0));
    EXPECT_EQ(recorder.changes.size(), reported);
}

TEST(PrecisionLimitFormatterTest, KeepsANonNegativeNumberWithFewDecimals)
{
    // Unfinished forms such as "3." and the empty text are kept, because the user passes through
    // them while typing. A second leading zero, a sign, an exponent or one decimal too many is
    // refused. Deleting may still leave "00.5" from "100.5", though typing "00" after "0" is
    // refused.
    const struct
    {
        int scale;
        const char *before;
        const char *after;
        bool kept;
    } cases[] = {
        {2, "12.3", "12.34", true},  {2, "0.", "0.5", true},    {2, "12.34", "12.345", false},
        {2, "01", "012", false},     {2, "", ".", false},       {2, "", "-1", false},
        {2, "10.5", "0.5", true},    {2, "100.5", "00.5", true}, {2, "1.2.3", "1.23", true},
        {1, "3", "3.", true},        {1, "3.2", "3.25", false}, {2, "5", "", true},
        {2, "0", "00", false},       {2, "1", "1e5", false},    {2, "", "0", true},
    };
    for (const auto &c : cases) {
        PrecisionLimitFormatter formatter(c.scale);
        // The caret is placed at the end of the text. The samples are plain ASCII, so the byte
        // count equals the number of characters.
        const BWEditValue before = BWEditValue::collapsed(QLatin1String(c.before), int(qstrlen(c.before)));
        const BWEditValue after = BWEditValue::collapsed(QLatin1String(c.after), int(qstrlen(c.after)));
        // A refused edit must give back the whole earlier value, caret included, not only its
        // text.
        EXPECT_EQ(formatter.formatEditUpdate(before, after), c.kept ? after : before)
            << c.scale << " " << c.before << " -> " << c.after;
    }
}
