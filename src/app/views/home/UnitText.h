#pragma once
// A template's size in the user's length unit ("40*30mm", "1.57*1.18inch"), small and grey; the
// lists rebuild their cells when the unit changes.

#include <QLabel>

class UnitText : public QLabel
{
    Q_OBJECT

public:
    // Millimetres.
    UnitText(double width, double height, QWidget *parent = nullptr);
};
