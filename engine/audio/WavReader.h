#pragma once
// Reads RIFF/WAVE files: PCM (plain or in the extensible layout), 8 or 16 bits, mono or stereo.
// Anything else, and any file whose chunks do not add up, is refused with a message that says what
// is wrong; nothing is guessed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct WavData {
    int channels = 0;
    int frequency = 0;      // samples per second
    int bitsPerSample = 0;  // as stored in the file
    std::vector<std::int16_t> samples;  // interleaved; 8-bit data widened
};

class WavReader {
public:
    // Throws std::runtime_error with the reason.
    static WavData Parse(std::span<const std::byte> bytes);
};

}  // namespace engine
