#pragma once
// The count field of a preview: a title over a box with a digits-only field of at most three
// characters and up and down arrows. The count stays between 1 and the maximum: a typed number
// above the maximum becomes the maximum at once, and leaving the field with it empty or 0 makes it
// 1. The text lives in the preview's controller, so it survives every rebuild of the panels.

#include "design/BWDebounceClickDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BWClick;
class BWFocusNode;
class BWTextEditingController;
class BWTextField;
class QLabel;

class PreviewNumCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minNum = 1;
    static constexpr int maxLength = 3;
    // The box's width; the title above it may use the column's.
    static constexpr int cellWidth = 120;
    static constexpr int cellHeight = 56;
    static constexpr int boxHeight = 32;

    // `controller` belongs to the caller and must outlive the cell.
    PreviewNumCell(BWTextEditingController *controller, int maxNum, const QString &title,
                   std::function<void()> onNumChange = {}, QWidget *parent = nullptr, BWMillisClock clock = {});

    int maxNum() const { return _maxNum; }
    BWTextField *field() const { return _field; }
    BWFocusNode *focusNode() const { return _focusNode; }
    BWClick *upArrow() const { return _up; }
    BWClick *downArrow() const { return _down; }

    // The number in the field's text; nothing when it is empty.
    static std::optional<int> number(const QString &text);

private:
    void add();
    void minus();
    void onChange();
    void checkInputRange();

    BWTextEditingController *_controller;
    int _maxNum;
    std::function<void()> _onNumChange;
    BWFocusNode *_focusNode;
    QLabel *_title;
    BWTextField *_field;
    BWClick *_up;
    BWClick *_down;
};
