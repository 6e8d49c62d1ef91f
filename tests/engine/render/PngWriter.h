#pragma once
// Writes PNG files for the tests: RGBA, 8 bits, stored (uncompressed) deflate blocks, so no
// encoder library is needed and the bytes are exactly what the test asks for.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace rendertest {

// A PNG of rows given top row first, as files store them; the header may declare another size.
class PngWriter {
public:
    static std::string Encode(int w, int h, const std::vector<engine::Color32>& topRowFirst, int declaredW = 0, int declaredH = 0) {
        std::string raw;
        for (int y = 0; y < h; ++y) {
            raw += '\0';  // filter: none
            for (int x = 0; x < w; ++x) {
                const engine::Color32 c = topRowFirst[static_cast<std::size_t>(y * w + x)];
                raw += {char(c.r), char(c.g), char(c.b), char(c.a)};
            }
        }
        std::string zlib = {char(0x78), char(0x01)};
        for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
            const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
            const bool last = at + n >= raw.size();
            zlib += char(last ? 1 : 0);
            zlib += {char(n & 0xFF), char(n >> 8), char(~n & 0xFF), char((~n >> 8) & 0xFF)};
            zlib += raw.substr(at, n);
            if (last) break;
        }
        std::uint32_t a = 1, b = 0;
        for (unsigned char ch : raw) {
            a = (a + ch) % 65521;
            b = (b + a) % 65521;
        }
        zlib += Be32((b << 16) | a);

        std::string ihdr = Be32(std::uint32_t(declaredW ? declaredW : w)) + Be32(std::uint32_t(declaredH ? declaredH : h));
        ihdr += {char(8), char(6), char(0), char(0), char(0)};
        return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", zlib) + Chunk("IEND", "");
    }

private:
    static std::string Be32(std::uint32_t v) {
        return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
    }
    static std::string Chunk(const std::string& type, const std::string& data) {
        const std::string body = type + data;
        std::uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char ch : body) {
            crc ^= ch;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return Be32(std::uint32_t(data.size())) + body + Be32(~crc);
    }
};

}  // namespace rendertest
