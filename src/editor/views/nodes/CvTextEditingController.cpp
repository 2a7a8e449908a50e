#include "CvTextEditingController.h"

#include <algorithm>

void CvTextEditingController::setValue(const QString &text, int selectionStart, int selectionEnd)
{
    const int length = static_cast<int>(text.size());
    _text = text;
    _selectionStart = std::clamp(selectionStart, 0, length);
    _selectionEnd = std::clamp(selectionEnd, 0, length);
    emit valueChanged();
}
