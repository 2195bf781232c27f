/*
 * Hashes bytes with libsodium, keeping the running state in a byte array inside the object. The
 * constructor prepares that state, add feeds it block by block, and finish closes it.
 */
#include "platform/digest.h"

#include <fmt/format.h>
#include <sodium.h>

namespace quorin::platform {
namespace {

constexpr std::size_t digest_size = 32;

crypto_generichash_state* as_state(std::array<unsigned char, 384>& bytes) {
    // Stops the build if libsodium's state outgrows the header's array, which would otherwise be
    // written past its end.
    static_assert(sizeof(crypto_generichash_state) <= 384 && alignof(crypto_generichash_state) <= 64);
    return reinterpret_cast<crypto_generichash_state*>(bytes.data());
}

} // namespace

Digest::Digest() {
    // Safe to call again, from any thread: it only readies the library the first time.
    if (sodium_init() < 0) {
        throw std::runtime_error{"The library of digests couldn't be started."};
    }
    crypto_generichash_init(as_state(state_), nullptr, 0, digest_size);
}

void Digest::add(std::string_view bytes) {
    crypto_generichash_update(as_state(state_), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Digest::finish() {
    std::array<unsigned char, digest_size> digest{};
    crypto_generichash_final(as_state(state_), digest.data(), digest.size());
    std::string hex;
    for (const auto byte : digest) {
        // Two digits a byte, zero-padded: 10 becomes 0a, so 32 bytes make 64 characters.
        hex += fmt::format("{:02x}", byte);
    }
    return hex;
}

std::string digest_of(std::string_view bytes) {
    Digest digest;
    digest.add(bytes);
    return digest.finish();
}

} // namespace quorin::platform
