/*
 * Checks the bytes of a WAV file and converts its samples to 16 bits. Parse walks the chunks to
 * locate the format and the data, validates the format fields, and only then fills the result. The
 * Bytes helper reads little-endian values without bounds checks, so each read in Parse depends on
 * a size test made before it. A failed test throws, so no partial result gets out.
 */
#include "engine/audio/WavReader.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
namespace {

class Bytes {
public:
    explicit Bytes(std::span<const std::byte> b) : b_(b) {}
    std::size_t size() const { return b_.size(); }
    // The low half comes first: bytes 80 BB 00 00 give 48000. The upper half is widened to
    // unsigned before the shift, as a promoted signed int could overflow.
    std::uint32_t U32(std::size_t at) const {
        return U16(at) | (static_cast<std::uint32_t>(U16(at + 2)) << 16);
    }
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(static_cast<unsigned>(b_[at]) | (static_cast<unsigned>(b_[at + 1]) << 8));
    }
    // Compares exactly four characters, so the tag must have that many; "fmt " counts its trailing
    // space.
    bool Tag(std::size_t at, std::string_view tag) const {
        for (std::size_t i = 0; i < 4; ++i)
            if (static_cast<char>(b_[at + i]) != tag[i]) return false;
        return true;
    }
    std::span<const std::byte> Sub(std::size_t at, std::size_t n) const { return b_.subspan(at, n); }

private:
    std::span<const std::byte> b_;
};

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

WavData WavReader::Parse(std::span<const std::byte> raw) {
    const Bytes b(raw);
    if (b.size() < 12 || !b.Tag(0, "RIFF")) throw std::runtime_error("not a WAV file (no RIFF header)");
    if (!b.Tag(8, "WAVE")) throw std::runtime_error("not a WAV file (the RIFF form is not WAVE)");

    // Each optional is both the position and the mark that the chunk was found.
    std::optional<std::size_t> fmtAt, dataAt;
    std::size_t fmtSize = 0, dataSize = 0;
    // Chunks follow one another, each padded to an even length; the RIFF size is not trusted, the
    // bytes actually there are.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = b.U32(at + 4);
        const std::size_t body = at + 8;
        // Comparing with the bytes left, rather than adding size to body, cannot wrap around; the
        // loop condition ensures body is within the file.
        if (size > b.size() - body)
            throw std::runtime_error("chunk \"" +
                                     std::string(reinterpret_cast<const char*>(raw.data() + at), 4) + "\" of " +
                                     std::to_string(size) + " bytes runs past the end of the file (" +
                                     std::to_string(b.size() - body) + " bytes left)");
        // The first chunk of each kind wins, in either order, and other kinds are stepped over.
        if (b.Tag(at, "fmt ") && !fmtAt) {
            fmtAt = body;
            fmtSize = size;
        } else if (b.Tag(at, "data") && !dataAt) {
            dataAt = body;
            dataSize = size;
        }
        // A 5-byte chunk advances by 6. If the last chunk lacks its pad byte, the position lands
        // one past the end and the loop stops.
        at = body + size + (size & 1);
    }
    if (!fmtAt) throw std::runtime_error("WAV file has no fmt chunk");
    if (!dataAt) throw std::runtime_error("WAV file has no data chunk");
    // Sixteen bytes cover the fields read below, the last being the bit depth at offsets 14 and
    // 15.
    if (fmtSize < 16) throw std::runtime_error("WAV fmt chunk is " + std::to_string(fmtSize) + " bytes, 16 at least");

    std::uint16_t format = b.U16(*fmtAt);
    const int channels = b.U16(*fmtAt + 2);
    const std::uint32_t frequency = b.U32(*fmtAt + 4);
    const int blockAlign = b.U16(*fmtAt + 12);
    const int bits = b.U16(*fmtAt + 14);
    // Replacing the code with the inner one lets the PCM check below serve both layouts.
    if (format == kFormatExtensible) {
        if (fmtSize < 40) throw std::runtime_error("WAV extensible fmt chunk is shorter than 40 bytes");
        format = b.U16(*fmtAt + 24);  // the sub-format GUID starts with the format code
    }
    if (format != kFormatPcm)
        throw std::runtime_error("WAV format " + std::to_string(format) + " is not supported (only PCM, format 1)");
    if (bits != 8 && bits != 16)
        throw std::runtime_error("WAV with " + std::to_string(bits) + " bits per sample is not supported (8 or 16)");
    if (channels != 1 && channels != 2)
        throw std::runtime_error("WAV with " + std::to_string(channels) + " channels is not supported (mono or stereo)");
    if (frequency == 0 || frequency > 384000)
        throw std::runtime_error("WAV sample rate " + std::to_string(frequency) + " is outside 1..384000");
    // The checks above leave 1, 2 or 4 bytes here (16-bit stereo is 2 * 16 / 8 = 4), so the modulo
    // below never divides by zero.
    const int frameBytes = channels * bits / 8;
    if (blockAlign != frameBytes)
        throw std::runtime_error("WAV block align " + std::to_string(blockAlign) + " does not match " +
                                 std::to_string(channels) + " channels of " + std::to_string(bits) + " bits");
    if (dataSize % static_cast<std::size_t>(frameBytes) != 0)
        throw std::runtime_error("WAV data of " + std::to_string(dataSize) + " bytes is not a whole number of " +
                                 std::to_string(frameBytes) + "-byte frames");

    WavData out;
    out.channels = channels;
    out.frequency = static_cast<int>(frequency);
    out.bitsPerSample = bits;
    const auto data = b.Sub(*dataAt, dataSize);
    // Eight-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    if (bits == 8) {
        out.samples.resize(dataSize);
        for (std::size_t i = 0; i < dataSize; ++i)
            out.samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
    } else {
        // Frames here are 2 or 4 bytes, so the halving is exact. Bytes FE FF join to 65534, which
        // the cast turns into -2.
        out.samples.resize(dataSize / 2);
        for (std::size_t i = 0; i < out.samples.size(); ++i)
            out.samples[i] = static_cast<std::int16_t>(static_cast<unsigned>(data[2 * i]) |
                                                       (static_cast<unsigned>(data[2 * i + 1]) << 8));
    }
    return out;
}

}  // namespace engine
