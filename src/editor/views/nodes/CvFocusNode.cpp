/*
 * Keeps the focus flag and signals only when it flips.
 */
#include "CvFocusNode.h"

void CvFocusNode::setHasFocus(bool hasFocus)
{
    if (_hasFocus == hasFocus)
        return;
    // Stored before the signal, so slots already read the new value.
    _hasFocus = hasFocus;
    emit focusChanged();
}
