/*
 * Paints the field frame from the widget's current rectangle on each repaint, so a box of whatever
 * width its layout gives keeps the same look.
 */
#include "LoginFrame.h"

#include <QPainter>

BWBoxDecoration LoginFrame::decoration()
{
    return BWBoxDecoration{QColor::fromRgba(0xFFF7F8FA), QColor::fromRgba(0xFFE5E6EB), 1, 5};
}

LoginFrameBox::LoginFrameBox(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(LoginFrame::height);
}

void LoginFrameBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    LoginFrame::decoration().paint(painter, QRectF(rect()));
}
