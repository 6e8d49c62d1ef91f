/*
 * Computes digests through libcrypto in three steps that must run in order: Begin makes a context,
 * Feed adds bytes any number of times, End takes the result. A libcrypto failure throws, while an
 * unreadable file is an expected outcome and answers an empty optional. No state is shared between
 * calls, since each makes its own context.
 */
#include "engine/platform/Hash.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Lets unique_ptr free the context on each way out, including when Feed or End throws.
struct CtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_MD_CTX, CtxDeleter>;

Ctx Begin(const EVP_MD* md) {
    Ctx ctx(EVP_MD_CTX_new());
    // Only allocation can fail here; that is not a state the caller can handle.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) throw std::runtime_error("digest set-up failed");
    return ctx;
}

void Feed(EVP_MD_CTX* ctx, const void* data, std::size_t size) {
    // An empty span may carry a null pointer, so nothing is passed on for size zero; the digest is
    // the same either way.
    if (size > 0 && EVP_DigestUpdate(ctx, data, size) != 1) throw std::runtime_error("digest update failed");
}

// N must be the digest length of the algorithm given to Begin: 16 for MD5, 64 for SHA-512.
template <std::size_t N>
std::array<std::uint8_t, N> End(EVP_MD_CTX* ctx) {
    std::array<std::uint8_t, N> out{};
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx, out.data(), &len) != 1 || len != N) throw std::runtime_error("digest final failed");
    return out;
}

}  // namespace

Hash::Md5Digest Hash::Md5(std::span<const std::uint8_t> bytes) {
    Ctx ctx = Begin(EVP_md5());
    Feed(ctx.get(), bytes.data(), bytes.size());
    return End<16>(ctx.get());
}

std::string Hash::Md5Hex(std::string_view text) {
    Ctx ctx = Begin(EVP_md5());
    Feed(ctx.get(), text.data(), text.size());
    return ToHex(End<16>(ctx.get()));
}

std::optional<std::string> Hash::Md5HexOfFile(const std::string& path, std::string* error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        if (error) *error = "cannot read \"" + path + "\": " + std::strerror(errno);
        return std::nullopt;
    }
    Ctx ctx = Begin(EVP_md5());
    // Pieces of 65536 bytes keep memory use constant whatever the file's size.
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) Feed(ctx.get(), buffer, n);
    // fread answers 0 both at the end and on an error. Without this check a half-read file would
    // yield a plausible but wrong digest.
    if (std::ferror(file.get())) {
        if (error) *error = "cannot read \"" + path + "\": read error";
        return std::nullopt;
    }
    return ToHex(End<16>(ctx.get()));
}

Hash::Sha512Digest Hash::Sha512(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second) {
    Ctx ctx = Begin(EVP_sha512());
    // The border between the inputs leaves no trace: "ab" with "c" gives the same digest as "abc"
    // with nothing.
    Feed(ctx.get(), first.data(), first.size());
    Feed(ctx.get(), second.data(), second.size());
    return End<64>(ctx.get());
}

std::string Hash::ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High digit first, two digits per byte, so 0x0A becomes "0a" and the length stays fixed.
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

}  // namespace engine
