/*
 * Divides the strip's width equally among its tabs and tells whether they fit, keeping no state.
 */
#include "TabStripLayout.h"

#include <algorithm>

TabStripLayout TabStripLayout::compute(double stripWidth, int tabCount)
{
    if (tabCount <= 0)
        return {};
    const double room = stripWidth - reserved;
    // At width 432 the room is 400: 4 tabs get 100 each, while 10 are held at 80, need 800 and
    // overflow.
    const double preferred = std::clamp(room / tabCount, minTabWidth, maxTabWidth);
    return {preferred, preferred * tabCount > room};
}
