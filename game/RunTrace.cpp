#include "game/RunTrace.h"

#include <cinttypes>
#include <cstdio>

#include "engine/platform/Files.h"

namespace Brivo {

namespace {
// A row at its widest (every number at its longest) stays well below this.
constexpr std::size_t kRowBytes = 256;
// Bytes a row takes in a usual run; the reserve is made of these.
constexpr std::size_t kTypicalRowBytes = 96;
}  // namespace

std::uint64_t RunTrace::Fnv1a64(std::uint64_t hash, const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

RunTrace::RunTrace(std::string path) : path_(std::move(path)) {
    for (std::size_t i = 0; i < siteNames_.size(); ++i) siteNames_[i] = Enums::ToString(static_cast<Enums::Site>(i));
    siteNames_[0] = "-";
    text_.reserve(kReservedRows * kTypicalRowBytes);
    Append(kHeader, std::char_traits<char>::length(kHeader));
    Append("\n", 1);
}

void RunTrace::Append(const char* bytes, std::size_t size) {
    text_.append(bytes, size);
    hash_ = Fnv1a64(hash_, bytes, size);
}

void RunTrace::Add(const Row& r) {
    char line[kRowBytes];
    const auto siteIndex = static_cast<std::size_t>(r.site);
    const char* site = siteIndex < siteNames_.size() ? siteNames_[siteIndex].c_str() : "?";
    const int n = std::snprintf(line, sizeof line, "%" PRId64 " %.3f %.3f %.3f %d %s %d %.3f %d %.3f %d %.3f %s\n", r.frame,
                                r.z, r.x, r.y, r.lane, r.state, r.step, r.speed, r.power, r.life, r.coins, r.ahead, site);
    if (n <= 0) return;
    // A cut line still ends the row: the reader sees one row per frame.
    std::size_t size = static_cast<std::size_t>(n);
    if (size >= sizeof line) {
        size = sizeof line - 1;
        line[size - 1] = '\n';
    }
    Append(line, size);
    ++rows_;
}

std::string RunTrace::Write() {
    char last[64];
    const int n = std::snprintf(last, sizeof last, "fnv1a64 %016" PRIx64 "\n", hash_);
    std::string file = text_;
    file.append(last, static_cast<std::size_t>(n));
    if (const engine::FileResult written = engine::Files::WriteOutputText(path_, file); !written)
        return "the trace " + path_ + " could not be written: " + written.error;
    return {};
}

}  // namespace Brivo
