/*
 * Verifies minisign files with libsodium. The key and signature files are decoded and their sizes
 * and key ids compared before two signatures are checked: one over the package's hash, the other
 * over the first signature joined to the trusted comment. The comment is handed back only when
 * both hold, so a caller may rely on its words.
 */
#include "shell/updater/signature.h"

#include "base/error.h"
#include "base/text.h"
#include "formats/base64.h"

#include <sodium.h>

#include <sstream>

namespace quorin::shell {
namespace {

// A key and a signature each begin with two letters for the algorithm and the key's id.
constexpr std::size_t algorithm_size = 2;
constexpr std::size_t key_id_size = 8;
constexpr std::size_t header_size = algorithm_size + key_id_size;
constexpr std::string_view trusted_comment = "trusted comment: ";

void require_readable(bool is_readable) {
    require(is_readable, "The signature couldn't be read");
}

// Text that isn't base64 becomes an empty file, whose first line already fails to read. Lines
// beyond the count are ignored.
std::vector<std::string> lines_of(std::string_view encoded_file, std::size_t count) {
    std::istringstream file{base64::decode(text::trim(encoded_file)).value_or("")};
    std::vector<std::string> lines(count);
    for (auto& line : lines) {
        require_readable(static_cast<bool>(std::getline(file, line)));
    }
    return lines;
}

// The exact size is what keeps the later substr calls and the header_size offset within range.
// Undecodable text becomes empty and fails the same test.
std::string decode_line(const std::string& line, std::size_t size) {
    auto bytes = base64::decode(text::trim(line)).value_or("");
    require_readable(bytes.size() == size);
    return bytes;
}

const unsigned char* bytes_of(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string blake2b(std::string_view bytes) {
    std::string hash(crypto_generichash_BYTES_MAX, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(), bytes_of(bytes), bytes.size(),
                       nullptr, 0);
    return hash;
}

} // namespace

std::string verify_signature(std::string_view package, std::string_view signature, std::string_view public_key) {
    // libsodium has to be initialised before its other calls; a repeated call returns 1, which
    // passes too.
    require(sodium_init() >= 0, "The signature couldn't be checked");
    const auto key = decode_line(lines_of(public_key, 2)[1], header_size + crypto_sign_PUBLICKEYBYTES);
    const auto lines = lines_of(signature, 4);
    const auto package_signature = decode_line(lines[1], header_size + crypto_sign_BYTES);
    const auto comment_signature = decode_line(lines[3], crypto_sign_BYTES);
    // minisign writes "ED" when it signed the BLAKE2b hash of a file rather than the file itself,
    // which is the only form checked below.
    require_readable(package_signature.starts_with("ED") && lines[2].starts_with(trusted_comment));

    require(package_signature.substr(algorithm_size, key_id_size) == key.substr(algorithm_size, key_id_size),
            "The signature was created with a different key than the one provided");

    const auto signs = [&](std::string_view signed_with, std::string_view message) {
        return crypto_sign_verify_detached(bytes_of(signed_with), bytes_of(message), message.size(),
                                           bytes_of(key) + header_size) == 0;
    };
    const auto bare_signature = package_signature.substr(header_size);
    auto comment = lines[2].substr(trusted_comment.size());
    // The second signature covers the first, so a comment can't be moved over from another
    // package's signature file.
    require(signs(bare_signature, blake2b(package)) && signs(comment_signature, bare_signature + comment),
            "The signature verification failed");
    return comment;
}

} // namespace quorin::shell
