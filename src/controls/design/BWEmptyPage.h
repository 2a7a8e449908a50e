#pragma once
// The empty-state view of lists: a picture, a line of text and an optional extra view, centred.

#include <QWidget>

class QLabel;

class BWEmptyPage : public QWidget
{
    Q_OBJECT

public:
    // `image` is an asset path (see mipmap()); empty leaves the picture out.
    BWEmptyPage(const QString &image, const QString &text, QWidget *extra = nullptr, QWidget *parent = nullptr);

    // The picture, or null when the page has none.
    QLabel *imageLabel() const { return _image; }
    QLabel *textLabel() const { return _text; }

private:
    QLabel *_image = nullptr;
    QLabel *_text = nullptr;
};
