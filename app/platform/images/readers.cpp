/*
 * Builds the fixed refusals that readers return, each already a std::unexpected, so that functions
 * with different Result types can return it directly.
 */
#include "platform/images/readers.h"

using namespace Qt::StringLiterals;

namespace korvane::platform::images {

std::unexpected<Error> damaged() {
    return failure(u"The image is damaged or incomplete."_s);
}

std::unexpected<Error> tooLarge() {
    return failure(u"The image is too large."_s);
}

std::unexpected<Error> unreadable() {
    return failure(u"This image couldn’t be read."_s);
}

} // namespace korvane::platform::images
