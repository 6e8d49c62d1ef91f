#pragma once
// Numbers written as text without intermediate strings (HUD counters refresh them every frame),
// random texts, SHA-512 digests and byte-array helpers. The text writers share one 30-character
// buffer and are main-thread only; the digest and XOR helpers keep no state.
// Values whose integer part does not fit 32 bits (64 for doubleToString) are outside the writers'
// range, and so are texts longer than the buffer (sign, digits, point and decimals).
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/ThreadedJob.h"

namespace engine {
class MT19937;
}

class DataUtils {
public:
    DataUtils() = delete;

    static constexpr char zero = 48;
    static constexpr std::string_view chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr std::size_t kBufferLength = 30;

    // The smallest 32-bit value works: its magnitude is taken in 64 bits.
    static std::string intToString(std::int32_t num);
    // Truncated, not rounded: floatToString(2.999f, 2) is "2.99"; no point for 0 decimals.
    static std::string floatToString(float num, std::int32_t decimals);
    // Above 1e16 the number's standard text form ("1E+17").
    static std::string doubleToString(double num, std::int32_t decimals);
    // Decimal digits (and "-") from offset; the number written. The array must have room.
    static std::int32_t intToStringByteArr(std::int32_t num, std::span<std::uint8_t> arr, std::int32_t offset);
    static std::int32_t intToStringCharArr(std::int32_t num, std::span<char> arr, std::int32_t offset);
    template <class T>
    static void reverse(std::span<T> arr, std::int32_t offset, std::int32_t len);
    // Moves the dataLeft bytes from count to the front, zeroing their old places.
    static void cutDataFromArrayStart(std::span<std::uint8_t> arr, std::int32_t count, std::int32_t dataLeft);
    static bool arraysMatch(std::span<const std::uint8_t> arr1, std::span<const std::uint8_t> arr2);

    // Characters drawn uniformly from `chars` with the engine's generator.
    static std::string randomString(std::int32_t len);
    static void randomString(std::span<char> arr, std::int32_t len);
    static std::string base64Hashed(std::string_view pass);
    static std::string base64Hashed(std::span<const std::uint8_t> data);
    // salt becomes 8 random characters.
    static std::string base64HashedSalted(std::string_view pass, std::string& salt);

    struct SHA512PuzzleSolver {
        std::vector<std::uint8_t> targetBytes;
        std::string s;
        std::vector<std::uint8_t> sBytes;
        std::vector<std::uint8_t> stringArr;  // prefix bytes, then room for 20 digits
        std::int32_t i = 0;
        std::int32_t max = 0;

        SHA512PuzzleSolver(std::string_view challengeB64, std::string_view prefix, std::int32_t max);
        // Tries the next number; true on a match (the number is i).
        bool TryNext();
        bool Exhausted() const { return i >= max || targetBytes.empty(); }
    };
    // The smallest n in 1..max whose digest of constString + baseString + n is the challenge; 0 for none.
    static std::int32_t solveSHA512Puzzle(std::string_view challengeB64, std::string_view constString,
                                          std::string_view baseString, std::int32_t max);

    // The same search on a worker thread; it stops early once keepalive is no longer 1.
    class AsyncPuzzleSolver : public ThreadedJob {
    public:
        AsyncPuzzleSolver(std::string constString, std::string baseString, std::string chalStringB64, std::int32_t max);
        ~AsyncPuzzleSolver() override;

        std::string constString, baseString, chalStringB64;
        std::int32_t max = 0;
        std::atomic<std::int32_t> iters{0};
        std::atomic<std::uint8_t> keepalive{1};

    protected:
        void ThreadFunction() override;
    };

    // Byte i XOR key byte (i mod key length). An empty key leaves the bytes as they are.
    static std::vector<std::uint8_t> encrypt_XOR(std::span<const std::uint8_t> input, std::span<const std::uint8_t> key);
    static void encrypt_XOR_noAlloc(std::span<std::uint8_t> inout, std::span<const std::uint8_t> key);

    // a to the power b with 32-bit wrapping; 1 for b 0, 0 for a negative b (except for a of 1 or -1).
    static std::int32_t IntPow(std::int32_t a, std::int32_t b);

private:
    static std::string& buff();
};

template <class T>
void DataUtils::reverse(std::span<T> arr, std::int32_t offset, std::int32_t len) {
    if (len < 2 || offset < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(len) > arr.size()) return;
    for (std::int32_t a = offset, b = offset + len - 1; a < b; ++a, --b) std::swap(arr[a], arr[b]);
}
