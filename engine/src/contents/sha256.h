#pragma once

#include "lib/error.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <span>

namespace korvane::engine {

using Digest = std::array<unsigned char, 32>;

/// Computes one digest after another; setting it up costs more than hashing a small file.
class Sha256 {
public:
    void start();
    void update(std::span<const char> bytes);
    /// Fails when any step since `start` did.
    [[nodiscard]] Result<Digest> finish();

private:
    std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> algorithm_{EVP_MD_fetch(nullptr, "SHA256", nullptr),
                                                               EVP_MD_free};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_{EVP_MD_CTX_new(), EVP_MD_CTX_free};
    bool sound_ = false;
};

} // namespace korvane::engine
