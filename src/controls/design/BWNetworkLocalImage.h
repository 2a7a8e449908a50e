#pragma once
// An image from encoded bytes, a local file or a web address, fitted inside its box. A path that is
// not a web address is read from disk only when the caller vouches that the text came from the
// user or from the application's own folders; any other text leaves the box empty.

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

class BWNetworkImage;

enum class BWPathOrigin {
    // Text from a document, the service or anywhere else outside the application's control.
    untrusted,
    // Text the user picked, or a path inside the application's own folders.
    userOrApplication,
};

class BWNetworkLocalImage : public QWidget
{
    Q_OBJECT

public:
    BWNetworkLocalImage(const QString &path, const QByteArray &bytes = {},
                        BWPathOrigin origin = BWPathOrigin::untrusted, QWidget *parent = nullptr);

    // True when the path is not empty and is not a web address.
    static bool isLocal(const QString &path);

    // The picture from the bytes or the local file; null while the box is empty or for web
    // addresses, which the network image inside shows.
    const QPixmap &picture() const { return _picture; }
    BWNetworkImage *networkImage() const { return _network; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap _picture;
    BWNetworkImage *_network = nullptr;
};
