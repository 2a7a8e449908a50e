#pragma once
// The controller of the crop editor: the input it was given, the crop view it reads at finish and
// the busy flag that keeps a second finish from starting another crop.

#include "ImageCropView.h"
#include "ImageEditBeans.h"

#include <QPointer>

#include <optional>

class ImageEditUtil
{
public:
    void loadConfig(const ImageEditBean &bean);
    void setCropView(ImageCropView *view) { m_view = view; }

    int cropShape() const { return m_cropShape; }
    std::optional<double> aspectRatio() const { return m_aspectRatio; }
    const QByteArray &bytes() const { return m_bytes; }
    bool busy() const { return m_busy; }

    // The finish action: crops the picture as the view shows it and closes the dialog with it; a
    // picture that cannot be cropped leaves the dialog open.
    void cropImage();

private:
    QPointer<ImageCropView> m_view;
    int m_cropShape = 0;
    bool m_busy = false;
    std::optional<double> m_aspectRatio;
    QString m_path;
    QByteArray m_bytes;
};
