#pragma once
// Decodes AAC in ADTS frames (the ".aac" files web audio and encoders write) through libfaad into
// 16-bit interleaved samples at the stream's own rate. A file that does not open with an ADTS
// frame (after an ID3 tag, when there is one), or whose frames change format midway, is refused
// with the reason; a damaged frame inside an otherwise good file is skipped up to the next frame.
#include <cstddef>
#include <span>

#include "engine/audio/WavReader.h"

namespace engine {

class AacReader {
public:
    // Throws std::runtime_error with the reason.
    static WavData Parse(std::span<const std::byte> bytes);
};

}  // namespace engine
