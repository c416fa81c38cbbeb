#include "platform/images/readers.h"

using namespace Qt::StringLiterals;

namespace korvane::platform::images {

Result<> PixelBudget::claim(std::int64_t width, std::int64_t height) {
    constexpr std::int64_t largePixels = 26'000'000;
    static std::mutex largePicture;

    if (width <= 0 || height <= 0) {
        return damaged();
    }
    if (width > mostPixels / height) {
        return tooLarge();
    }
    if (width * height > largePixels) {
        turn_ = std::unique_lock(largePicture);
    }
    return {};
}

std::unexpected<Error> damaged() {
    return failure(u"The image is damaged or incomplete."_s);
}

std::unexpected<Error> tooLarge() {
    return failure(u"The image is too large."_s);
}

} // namespace korvane::platform::images
