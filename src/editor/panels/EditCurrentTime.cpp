/*
 * Shows the text a stored callback returns: bind fills the field at once, and tick asks the same
 * callback again while the bound type is DateType::Changes.
 */
#include "EditCurrentTime.h"

#include "EditTextFiled.h"
#include "state/CorvanaController.h"

#include <QVBoxLayout>

EditCurrentTime::EditCurrentTime(QWidget *parent)
    : QWidget(parent)
    , _field(new EditTextFiled(QString(), EditTextFiledOptions{.enabled = false}, this))
{
    _field->setObjectName(QStringLiteral("currentTime"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_field);
}

void EditCurrentTime::bind(CorvanaController &controller, std::function<QString()> text, std::optional<DateType> dateType)
{
    // Binding the same controller again keeps the one connection, so repeated builds do not pile
    // up ticks; a different one drops the old connection first.
    if (_controller != &controller) {
        disconnect(_subscription);
        _controller = &controller;
        // Queued: a live node takes the new time on the same tick, and may have subscribed after
        // this field did.
        _subscription = connect(&controller, &LabelCanvasController::tick, this, &EditCurrentTime::tick,
                                Qt::QueuedConnection);
    }
    _text = std::move(text);
    _dateType = dateType;
    // Called without a check, so bind needs a callable text.
    _field->setText(_text());
}

void EditCurrentTime::tick()
{
    if (_dateType == DateType::Changes && _text && isVisible())
        _field->setText(_text());
}
