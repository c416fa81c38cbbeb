/*
 * Drives OpenSSL through start, update and finish, keeping the outcome in `sound_`: after a failed
 * step the later ones are skipped, and only `finish` reports it.
 */
#include "contents/sha256.h"

namespace korvane::engine {

void Sha256::start() {
    sound_ = algorithm_ && context_ && EVP_DigestInit_ex2(context_.get(), algorithm_.get(), nullptr) == 1;
}

void Sha256::update(std::span<const char> bytes) {
    sound_ = sound_ && EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) == 1;
}

Result<Digest> Sha256::finish() {
    Digest digest{};
    if (!sound_ || EVP_DigestFinal_ex(context_.get(), digest.data(), nullptr) != 1) {
        return failure("The SHA-256 digest could not be computed.");
    }
    return digest;
}

} // namespace korvane::engine
