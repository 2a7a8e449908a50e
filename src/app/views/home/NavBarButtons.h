#pragma once
// The small picture buttons of the pages' top bars (the library's search bar and the page title
// bar): a 20 by 20 picture from "nav/" in a 32 by 32 area, with its tooltip after 800 ms.

#include <QString>

#include <functional>

class BWClick;
class FluentTooltip;
class QWidget;
class RotationAnimationTap;

namespace navbar {
inline constexpr int buttonSide = 32;
inline constexpr int iconSide = 20;
inline constexpr int tooltipWaitMs = 800;

// Wraps `button` in its tooltip, the text of `key`.
FluentTooltip *withTooltip(const char *key, QWidget *button, QWidget *parent);
// A picture that turns once on each accepted tap ("nav/nav_refresh.png").
RotationAnimationTap *refreshButton(std::function<void()> onTap);
// "nav/<name>" in an area with corners of `radius`.
BWClick *pictureButton(const QString &name, std::function<void()> onTap, double radius);
// Opens the customer-service pop-up.
BWClick *serviceButton(double radius);
} // namespace navbar
