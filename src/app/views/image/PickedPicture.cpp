/*
 * Takes a picked path through a size-bounded read and a decode, and stops at the first step that
 * fails.
 */
#include "PickedPicture.h"

#include "AppTranslation.h"
#include "PickUtil.h"
#include "design/dialog/BWDialogHelper.h"
#include "image/PictureLimits.h"

std::optional<PickedPicture> PickedPicture::read(const std::optional<QString> &path, qint64 maxBytes,
                                                 const char *tooLargeKey)
{
    if (!path)
        return std::nullopt;
    PickedBytes picked = PickUtil::readBounded(*path, maxBytes);
    if (picked.outcome == PickedBytes::Outcome::tooLarge) {
        BWDialogHelper::showToast(translate(tooLargeKey));
        return std::nullopt;
    }
    // Read outcomes other than success or too large end in the same toast as bytes that do not
    // decode.
    const std::optional<QImage> decoded = picked.outcome == PickedBytes::Outcome::read
                                              ? PictureLimits::decodeRaster(picked.bytes)
                                              : std::nullopt;
    if (!decoded) {
        BWDialogHelper::showToast(translate("failure_image"));
        return std::nullopt;
    }
    // The decoded image gives only the pixel size; the bytes are kept as read.
    return PickedPicture{*path, std::move(picked.bytes), decoded->size()};
}
