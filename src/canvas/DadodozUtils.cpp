/*
 * Walks two JSON maps side by side and stops at the first value that differs. For each key the
 * kinds must match first, and the kind then picks the rule: nested maps recurse, lists of maps go
 * element by element, other lists and plain values use the small helpers. A mismatch returns
 * through one logging function, so a difference deep inside leaves a note at each level, innermost
 * first. No state is kept between calls.
 */
#include "DadodozUtils.h"

#include <cmath>

Q_LOGGING_CATEGORY(lcCanvasUndo, "vellora.canvas.undo", QtInfoMsg)

namespace {

QString text(const Json &value)
{
    // A string is shown bare, without the quotes its JSON text would have.
    return value.is_string() ? jsontext::toQString(value) : jsontext::encodeToString(value);
}

// Diagnostics go to the undo history's debug output only; they never change the answer.
bool differ(const QString &message)
{
    qCDebug(lcCanvasUndo).noquote() << message;
    return false;
}

bool isListOfMaps(const Json &value)
{
    // Only the first element decides: a list such as [1, {}] is a plain list, and its nested map
    // then makes it unequal.
    return value.is_array() && !value.empty() && value.front().is_object();
}

// The "same kind" test: signed and unsigned integers are one kind.
bool sameKind(const Json &a, const Json &b)
{
    // The string_view makes this compare the names' characters, not their addresses.
    return std::string_view(jsontext::kindName(a)) == jsontext::kindName(b);
}

// Plain equality of list elements: lists and maps nested in a list are equal only as the very
// same object, which two decoded records never share.
bool elementEqual(const Json &x, const Json &y)
{
    // Doubles in a plain list are compared exactly: 1.001 and 1.002 differ here, though they match
    // as values of a map.
    return !x.is_structured() && !y.is_structured() && sameKind(x, y) && x == y;
}

bool plainListEqual(const Json &a, const Json &b)
{
    // Equal sizes first, so that the index below stays within both lists.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!elementEqual(a[i], b[i]))
            return false;
    }
    return true;
}

bool doublesEqual(double a, double b)
{
    // Cuts, does not round: 1.231 and 1.239 both give 123 and match, while 1.999 and 2.001 give
    // 199 and 200 and differ.
    return std::trunc(a * 100) == std::trunc(b * 100);
}

} // namespace

bool DadodozUtils::isMapEqual(Json first, Json second, const QStringList &ignoreKeys)
{
    // Read before the ignored keys are erased, so the notes can name the code even when "code" is
    // ignored.
    const Json code = first.is_object() && first.contains("code") ? first["code"] : Json();
    // Messages are built only on a difference: the comparison runs for every node on every
    // snapshot request.
    const auto codeText = [&code] { return QStringLiteral("code = ") + (code.is_null() ? QStringLiteral("null") : text(code)); };

    if (!first.is_object() || !second.is_object())
        return differ(codeText() + QStringLiteral("; not a map"));

    for (const QString &key : ignoreKeys) {
        const std::string name = key.toStdString();
        first.erase(name);
        second.erase(name);
    }

    if (first.size() != second.size())
        return differ(codeText() + QStringLiteral(";  map1.keys.length != map2.keys.length"));

    static const Json absent;
    for (const auto &[key, p] : first.items()) {
        const auto found = second.find(key);
        const Json &q = found == second.end() ? absent : *found;
        const auto at = [&codeText, &key] { return codeText() + QStringLiteral("; key = ") + QString::fromStdString(key) + QStringLiteral("; "); };

        if (!sameKind(p, q)) {
            return differ(at() + QStringLiteral("val1.runtimeType != val2.runtimeType; val1 = ")
                          + QLatin1String(jsontext::kindName(p)) + QStringLiteral(" val2 = ")
                          + QLatin1String(jsontext::kindName(q)));
        }
        if (p.is_object()) {
            // The ignored keys hold at every depth of maps nested directly in maps.
            if (!isMapEqual(p, q, ignoreKeys))
                return differ(at() + QStringLiteral("mapEqual == false; val1 = ") + text(p) + QStringLiteral(" val2 = ") + text(q));
        } else if (isListOfMaps(p) || isListOfMaps(q)) {
            // One side may be empty here, as in [] against [{}]: the sizes 0 and 1 settle it.
            if (p.size() != q.size()) {
                return differ(at() + QStringLiteral("List<Map>.length == false; val1 = ") + QString::number(p.size())
                              + QStringLiteral(" val2 = ") + QString::number(q.size()));
            }
            for (std::size_t i = 0; i < p.size(); ++i) {
                // Maps in a list are compared on all their keys; the ignored keys are not passed
                // on.
                const bool equal = p[i].is_object() && q[i].is_object() ? isMapEqual(p[i], q[i]) : elementEqual(p[i], q[i]);
                if (!equal) {
                    return differ(at() + QStringLiteral("List<Map>.mapEqual == false; map1 = ") + text(p[i])
                                  + QStringLiteral(" map2 = ") + text(q[i]));
                }
            }
        } else if (p.is_array()) {
            // Two empty lists also come here, and are equal.
            if (!plainListEqual(p, q))
                return differ(at() + QStringLiteral("listEqual == false; val1 = ") + text(p) + QStringLiteral(" val2 = ") + text(q));
        } else if (p.is_number_float()) {
            if (!doublesEqual(p.get<double>(), q.get<double>())) {
                return differ(at() + QStringLiteral("double == false; val1 != val2; val1 = ") + text(p)
                              + QStringLiteral(" val2 = ") + text(q)
                              + QStringLiteral(", double 类型只对比前2位小数，后面的toInt舍去"));
            }
        } else if (p != q) {
            return differ(at() + QStringLiteral("val1 != val2; val1 = ") + text(p) + QStringLiteral(" val2 = ") + text(q));
        }
    }
    return true;
}
