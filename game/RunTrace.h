#pragma once
// The trace of a run: a line naming the columns, one line per frame of play, and last a line with
// the FNV-1a 64 hash of every byte before it. Numbers have a fixed format, so the same seed and
// input give the same file byte for byte.
//
// Lines go into a buffer reserved up front, so a frame formats into memory it already holds; the
// file is written once, when the game stops, through the atomic file write (old content or new, never
// through a symbolic link). Write answers why the file could not be written, naming it.
#include <cstddef>
#include <array>
#include <cstdint>
#include <string>

#include "core/enums/Site.h"

namespace Brivo {

class RunTrace {
public:
    struct Row {
        std::int64_t frame = 0;
        float z = 0, x = 0, y = 0;
        int lane = 0;
        const char* state = "-";  // the movement state's name; one word
        int step = 0;
        float speed = 0;
        int power = 0;
        float life = 0;
        int coins = 0;
        float ahead = 0;  // metres of road laid ahead of the character
        Enums::Site site = Enums::Site::None;  // the site whose blocks are laid now; "-" for none
    };

    static constexpr const char* kHeader = "frame z x y lane state step speed power life coins ahead site";
    // Room for this many rows is reserved at once; a longer run grows the buffer by doubling.
    static constexpr std::size_t kReservedRows = 20000;

    explicit RunTrace(std::string path);

    void Add(const Row& row);
    std::size_t rows() const { return rows_; }
    // The text of the file as far as it goes (without the hash line).
    const std::string& text() const { return text_; }
    std::uint64_t hash() const { return hash_; }

    // Appends the hash line and writes the file; empty when written, else the reason with the file name.
    std::string Write();

    static std::uint64_t Fnv1a64(std::uint64_t hash, const char* bytes, std::size_t size);
    static constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;

private:
    void Append(const char* bytes, std::size_t size);

    std::string path_;
    std::string text_;
    std::uint64_t hash_ = kFnvOffset;
    std::size_t rows_ = 0;
    // Named once, so a row formats without building a string.
    std::array<std::string, static_cast<std::size_t>(Enums::Site::COUNT)> siteNames_;
};

}  // namespace Brivo
