#pragma once
// Enumerations as the label document stores them: each value by its name, in declaration order.
// Every stored enumeration specialises StoredEnum with `count` and `name(value)`; enumerations whose
// names live in a plain table derive the specialisation from NamedEnum.

#include <QString>

#include <array>
#include <optional>

template <typename E>
struct StoredEnum;

template <typename E, const auto &Names>
struct NamedEnum
{
    static constexpr int count = static_cast<int>(Names.size());
    static QString name(E value) { return QString::fromLatin1(Names[static_cast<std::size_t>(value)]); }
};

template <typename E>
QString storedName(E value)
{
    return StoredEnum<E>::name(value);
}

// The first value, in declaration order, whose name is exactly `name`; nothing without a name or
// for a name that is not one of them (the caller applies its default).
template <typename E>
std::optional<E> enumFromName(const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    for (int i = 0; i < StoredEnum<E>::count; ++i) {
        const E value = static_cast<E>(i);
        if (storedName(value) == *name)
            return value;
    }
    return std::nullopt;
}

// As enumFromName, but names compared in lower case.
template <typename E>
std::optional<E> enumFromNameIgnoringCase(const QString &name)
{
    const QString wanted = name.toLower();
    for (int i = 0; i < StoredEnum<E>::count; ++i) {
        const E value = static_cast<E>(i);
        if (storedName(value).toLower() == wanted)
            return value;
    }
    return std::nullopt;
}
