/*
 * Keeps the value, the items and the change callback of a captioned drop-down, and turns them into
 * a full set of options whenever one of them changes. The setters store the new state and go
 * through refresh, which pushes it to the drop-down together with a new selection handler. A
 * choice travels the other way: the handler defers it, then calls the owner's callback. The stored
 * value is left alone by a choice and changes only when the owner calls setValue.
 */
#include "EditDropdownButton.h"

#include "EditLabelTitle.h"
#include "EditPanelFrame.h"
#include "components/DropdownDecoration.h"

#include "label/LabelDropdownButton.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Both the constructor and refresh build their options here, so a refresh keeps the height, style
// and placement the drop-down was created with.
LabelDropdownButtonOptions dropdownOptions(const QString &value, const QStringList &items,
                                           const std::optional<BoxConstraints> &menuConstraints,
                                           std::function<void(int)> onSelected)
{
    LabelDropdownButtonOptions options;
    options.height = 32;
    options.text = value;
    options.textStyle = EditPanelFrame::contentStyle();
    options.texts = items;
    options.placement = FlyoutPlacementMode::bottomLeft;
    options.menuConstraints = menuConstraints;
    options.shape = dropdownButtonPressingShape();
    options.backgroundColor = dropdownButtonBackgroundColor();
    options.onSelected = std::move(onSelected);
    return options;
}

} // namespace

EditDropdownButton::EditDropdownButton(const QString &caption, const QString &value, const QStringList &items,
                                       std::function<void(int index)> onChanged,
                                       std::optional<BoxConstraints> menuConstraints, QWidget *parent)
    : QWidget(parent)
    , _value(value)
    , _items(items)
    , _onChanged(std::move(onChanged))
    , _menuConstraints(std::move(menuConstraints))
    , _title(new EditLabelTitle(caption, {}, this))
{
    // Created without a selection handler; the refresh at the end of this constructor supplies it.
    _dropdown = new LabelDropdownButton(dropdownOptions(_value, _items, _menuConstraints, {}), this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_title);
    layout->addWidget(_dropdown);
    refresh();
}

void EditDropdownButton::setValue(const QString &value)
{
    if (value == _value)
        return;
    _value = value;
    refresh();
}

void EditDropdownButton::setItems(const QStringList &items)
{
    if (items == _items)
        return;
    _items = items;
    refresh();
}

void EditDropdownButton::refresh()
{
    // The choice is handed on after the menu's press has finished: the panel's write rebuilds this
    // drop-down's items, which must not happen under the item that is still running.
    QPointer<EditDropdownButton> self(this);
    _dropdown->setOptions(dropdownOptions(_value, _items, _menuConstraints, [self](int index) {
        // The row is the timer's context, so if it is destroyed before the event loop comes round,
        // the pending call is dropped with it.
        QTimer::singleShot(0, self, [self, index] {
            if (self && self->_onChanged)
                self->_onChanged(index);
        });
    }));
}
