/*
 * Builds the errors that functions return: systemFailure takes number and text from `errno`
 * through fromErrno, while failure leaves the number at 0.
 */
#include "platform/files/error.h"

#include <system_error>

namespace korvane::platform {

Error Error::fromErrno(int number) {
    return {QString::fromStdString(std::generic_category().message(number)), number};
}

std::unexpected<Error> systemFailure(int number) {
    return std::unexpected(Error::fromErrno(number));
}

std::unexpected<Error> failure(QString text) {
    return std::unexpected(Error{std::move(text)});
}

} // namespace korvane::platform
