#pragma once
// One field of the area chooser: its label above the selection field, whose tap hands the field
// itself to the action as the anchor of the list it opens.

#include <QWidget>

#include <functional>

class BWClick;
class QLabel;

class AreaCheckCell : public QWidget
{
    Q_OBJECT

public:
    AreaCheckCell(const QString &label, const QString &text, std::function<void(QWidget *field)> onTap,
                  QWidget *parent = nullptr);

    QLabel *label() const { return _label; }
    QLabel *text() const { return _text; }
    BWClick *field() const { return _field; }

private:
    QLabel *_label;
    QLabel *_text;
    BWClick *_field;
};
