#pragma once
// The cover of a template in a list cell: the error picture, the stored picture or the picture at
// the cover's address, shrunk to fit (never enlarged) and centred on a light grey box with rounded
// corners.

#include "SceneCellInputs.h"

#include <QPixmap>
#include <QWidget>

class BWNetworkImage;

class SceneCover : public QWidget
{
    Q_OBJECT

public:
    enum class Shown { nothing, errorImage, picture, address };
    Q_ENUM(Shown)

    // `padding` is the space between the box's edge and the picture.
    SceneCover(const SceneCoverInput &cover, double radius, double padding, QWidget *parent = nullptr);

    Shown shown() const { return _shown; }
    // The image view of an address cover, else null.
    BWNetworkImage *networkImage() const { return _network; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shown _shown = Shown::nothing;
    QPixmap _picture;
    BWNetworkImage *_network = nullptr;
    double _radius;
    double _padding;
};
