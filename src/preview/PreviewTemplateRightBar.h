#pragma once
// The right column of both print previews: the title line, the label's picture at the preview's
// zoom, and the bar of zoom and page controls. The preview builds it once with its callbacks and
// hands it the values it shows whenever its own state changes.

#include "PreviewPageBar.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class PreviewImageBar;
class PreviewTemplateTitleBar;

struct PreviewRightBarValues
{
    // The picture's bytes; empty shows nothing.
    QByteArray image;
    QString title;
    int columnCount = 1;
    double widthMm = 0;
    double heightMm = 0;
    double zoom = 1.0;
    // The page shown, from 0, of `total` pages.
    int index = 0;
    int total = 1;
};

class PreviewTemplateRightBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barWidth = 416;
    static constexpr double radius = 8;

    explicit PreviewTemplateRightBar(PreviewPageCallbacks callbacks, QWidget *parent = nullptr, BWMillisClock clock = {});

    void setValues(const PreviewRightBarValues &values);
    // The picture's bar in a column `height` high: what the title line and the page bar leave.
    static QSize imageBarSize(int height);

    PreviewTemplateTitleBar *titleBar() const { return _title; }
    PreviewImageBar *imageBar() const { return _image; }
    PreviewPageBar *pageBar() const { return _pages; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PreviewTemplateTitleBar *_title;
    PreviewImageBar *_image;
    PreviewPageBar *_pages;
};
