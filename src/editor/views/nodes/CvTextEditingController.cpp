/*
 * Holds the inline editor's text and selection, and carries a position over from one text to
 * another.
 */
#include "CvTextEditingController.h"

#include <algorithm>

void CvTextEditingController::setValue(const QString &text, int selectionStart, int selectionEnd)
{
    const int length = static_cast<int>(text.size());
    _text = text;
    // Each end is clamped on its own, and their order is not enforced.
    _selectionStart = std::clamp(selectionStart, 0, length);
    _selectionEnd = std::clamp(selectionEnd, 0, length);
    emit valueChanged();
}

// From "abcdef" to "abXYZef", front and back are both 2: position 1 stays 1, 5 becomes 7 - (6 - 5)
// = 6, and 3 goes to 7 - 2 = 5.
int CvTextEditingController::followedPosition(const QString &before, const QString &after, int position)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype front = 0;
    while (front < shorter && before[front] == after[front])
        ++front;
    // The unchanged end never reaches into the unchanged front.
    qsizetype back = 0;
    while (back < shorter - front && before[before.size() - 1 - back] == after[after.size() - 1 - back])
        ++back;
    if (position <= front)
        return std::clamp(position, 0, static_cast<int>(after.size()));
    if (position >= before.size() - back)
        return static_cast<int>(std::clamp<qsizetype>(after.size() - (before.size() - position), 0, after.size()));
    return static_cast<int>(after.size() - back);
}
