#pragma once
// The clock field of the date and time section: a disabled one-line field showing an element's
// text. While the element it was last given is a live date, every tick of the label shows the
// element's new text in this field alone: the panel around it is not rebuilt, so a box the user is
// typing in keeps its text.

#include "LabelEnums.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CorvanaController;
class EditTextFiled;

class EditCurrentTime : public QWidget
{
    Q_OBJECT

public:
    explicit EditCurrentTime(QWidget *parent = nullptr);

    // A build of the section: the controller whose tick to follow, the text to show now and on each
    // tick, and the type of the shown element (none without one).
    void bind(CorvanaController &controller, std::function<QString()> text, std::optional<DateType> dateType);

    EditTextFiled *field() const { return _field; }

private:
    void tick();

    QPointer<CorvanaController> _controller;
    QMetaObject::Connection _subscription;
    std::function<QString()> _text;
    std::optional<DateType> _dateType;
    EditTextFiled *_field;
};
