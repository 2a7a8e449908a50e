#pragma once
// The equal-width rule of the tab strip: every tab gets (strip width - 32) / count, held between
// 80 and 240; the strip overflows when the tabs need more room than that.

struct TabStripLayout
{
    static constexpr double minTabWidth = 80;
    static constexpr double maxTabWidth = 240;
    // Room the new-tab button keeps at the end of the strip.
    static constexpr double reserved = 32;

    double preferredTabWidth = 0;
    bool overflows = false;

    // Without tabs there is nothing to divide: the width stays 0 and nothing overflows.
    static TabStripLayout compute(double stripWidth, int tabCount);
};
