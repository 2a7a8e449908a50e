#pragma once
// The white rounded box with a soft shadow in which centred and attached popups are shown; the
// content is cut to the box's corners.

#include <QWidget>

class BWDialogFrame : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        double radius;
        double shadowBlur;
        double shadowSpread;
    };
    static constexpr QRgb shadowColor = 0x4C000000;
    static constexpr Look centred{8, 8, 0};
    static constexpr Look attached{4, 2, 1};

    BWDialogFrame(QWidget *content, Look look, QWidget *parent = nullptr);

    QWidget *content() const { return _content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int margin() const;

    QWidget *_content;
    Look _look;
};
