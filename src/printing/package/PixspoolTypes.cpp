#include "PixspoolTypes.h"

namespace pixspool {

std::string DcPaperSize::toString() const
{
    return "{cx: " + std::to_string(cx) + ", cy: " + std::to_string(cy) + "}";
}

} // namespace pixspool
