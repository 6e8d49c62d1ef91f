#pragma once
// Decodes MP3 files through libmpg123 into 16-bit interleaved samples at the file's own rate.
// A file in which no MPEG audio frame is found, or whose frames change format midway, is refused
// with the reason; frames that are damaged inside an otherwise good file are skipped, as players do.
#include <cstddef>
#include <span>

#include "engine/audio/WavReader.h"

namespace engine {

class Mp3Reader {
public:
    // Throws std::runtime_error with the reason.
    static WavData Parse(std::span<const std::byte> bytes);
};

}  // namespace engine
