#pragma once
// One row of a settings page: a label and, filling the rest of the row, the selection field that
// shows the value and reports a tap with itself as the anchor of the choice it opens.

#include <QWidget>

#include <functional>

class BWClick;
class QLabel;

class SystemCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr QRgb labelColor = 0xFF484A4D;
    static constexpr int labelMinimumWidth = 80;

    SystemCell(const QString &label, const QString &value, std::function<void(QWidget *anchor)> onTap,
               QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setValue(const QString &value);
    QLabel *label() const { return _label; }
    QLabel *value() const { return _value; }
    BWClick *field() const { return _field; }

private:
    QLabel *_label;
    QLabel *_value;
    BWClick *_field;
};
