#pragma once
// A captioned drop-down row: the caption (14 px), 4 px, then the editor's drop-down, 32 high,
// showing the current value's text; its menu lists the item texts below its left edge. Choosing an
// item calls the change callback with its index, also when it is the current one.

#include "fluent/BoxConstraints.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class EditLabelTitle;
class LabelDropdownButton;

class EditDropdownButton : public QWidget
{
    Q_OBJECT

public:
    EditDropdownButton(const QString &caption, const QString &value, const QStringList &items,
                       std::function<void(int index)> onChanged,
                       std::optional<BoxConstraints> menuConstraints = std::nullopt, QWidget *parent = nullptr);

    // After a build: the current value's text and the items offered.
    void setValue(const QString &value);
    void setItems(const QStringList &items);

    LabelDropdownButton *dropdown() const { return _dropdown; }
    QString value() const { return _value; }

private:
    void refresh();

    QString _value;
    QStringList _items;
    std::function<void(int)> _onChanged;
    std::optional<BoxConstraints> _menuConstraints;
    EditLabelTitle *_title;
    LabelDropdownButton *_dropdown;
};
