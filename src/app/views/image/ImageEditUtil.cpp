/*
 * Carries the editor's input to the view and, on finish, the view's state to the cropper.
 */
#include "ImageEditUtil.h"

#include "Dialogs.h"
#include "ImageCropData.h"
#include "ImageCropView.h"

void ImageEditUtil::loadConfig(const ImageEditBean &bean)
{
    m_cropShape = bean.cropShape;
    m_aspectRatio = bean.aspectRatio;
    m_bytes = bean.bytes;
}

void ImageEditUtil::cropImage()
{
    if (m_busy || !m_view)
        return;
    m_busy = true;
    const std::optional<ImageEditInfo> result = m_view->hasPicture() ? cropImageData(m_view->state()) : std::nullopt;
    // Cleared on failure too, so finish can be pressed again.
    m_busy = false;
    if (result)
        dismissImageEditDialog(*result);
}
