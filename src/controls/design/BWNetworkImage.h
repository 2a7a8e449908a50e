#pragma once
// An image from a web address with placeholder and error pictures, fitted inside its box; an
// address that names an SVG file is drawn as a vector drawing from the SVG source.

#include "ContainedPicture.h"

#include <QPixmap>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class QSvgRenderer;

struct BWNetworkImageOptions
{
    QString url;
    std::optional<double> width;
    std::optional<double> height;
    // Null pixmaps mean none.
    QPixmap errorImage;
    QPixmap placeholder;
    Qt::Alignment alignment = Qt::AlignCenter;
    PictureFit fit = PictureFit::contain;
};

class BWNetworkImage : public QWidget
{
    Q_OBJECT

public:
    enum class Shown { emptyBox, placeholder, picture, drawing, errorImage };
    Q_ENUM(Shown)

    explicit BWNetworkImage(BWNetworkImageOptions options, QWidget *parent = nullptr);
    ~BWNetworkImage() override;

    // True when the address names an SVG file: ".svg" or ".SVG" anywhere in it.
    static bool isSvg(const QString &url);

    Shown shown() const { return _shown; }
    bool loading() const { return _loading; }
    const QPixmap &picture() const { return _picture; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void load();
    void onRaster(std::optional<QByteArray> bytes);
    void onSvg(std::optional<QByteArray> bytes);
    void showFailure();
    void setShown(Shown shown);

    BWNetworkImageOptions _options;
    Shown _shown = Shown::emptyBox;
    bool _loading = false;
    QPixmap _picture;
    std::unique_ptr<QSvgRenderer> _drawing;
};
