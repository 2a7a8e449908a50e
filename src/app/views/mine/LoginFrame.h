#pragma once
// The shared look of every field of the sign-in and password forms: a light fill, a 1-pixel border
// and corners of radius 5, 40 high.

#include "design/BWBoxDecoration.h"

#include <QWidget>

namespace LoginFrame {
inline constexpr int height = 40;
BWBoxDecoration decoration();
} // namespace LoginFrame

// A row of the form drawn in the field frame; its layout holds the field's parts.
class LoginFrameBox : public QWidget
{
    Q_OBJECT

public:
    explicit LoginFrameBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
