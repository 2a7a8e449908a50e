#pragma once
// Which kind of template list a controller belongs to: the home tab's, or the open dialog's. The
// name is what the search bar's events carry, so that each kind of list hears only its own bar.

#include <QString>

enum class TemplateLocalPageType { main, open };
enum class TemplateNetPageType { main, open };

inline QString pageTypeName(TemplateLocalPageType type)
{
    return type == TemplateLocalPageType::main ? QStringLiteral("main") : QStringLiteral("open");
}

inline QString pageTypeName(TemplateNetPageType type)
{
    return type == TemplateNetPageType::main ? QStringLiteral("main") : QStringLiteral("open");
}
