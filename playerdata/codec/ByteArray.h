#pragma once
// A growable byte buffer that writes append to. Sized up front by its users so that the common case
// never grows and ToArray hands the buffer over without copying.
#include <cstdint>
#include <vector>

namespace Network {

class ByteArray {
public:
    explicit ByteArray(std::int32_t size);

    // The buffer made by the constructor (or reserve); Clear returns to it.
    std::vector<std::uint8_t> arrOrig;
    // Bytes in use, at the front of arr().
    std::int32_t count = 0;

    // The current buffer: arrOrig until the first growth.
    std::vector<std::uint8_t>& arr() { return grown_ ? grownArr_ : arrOrig; }
    const std::vector<std::uint8_t>& arr() const { return grown_ ? grownArr_ : arrOrig; }

    void Add(std::uint8_t value);
    void AddRange(const std::uint8_t* bytes, std::int32_t offset, std::int32_t length);
    void AddRange(const std::vector<std::uint8_t>& bytes);
    // A new current buffer of `size` bytes holding the bytes in use; arrOrig stays.
    void expand(std::int32_t size);
    // One new empty buffer of `size` bytes as both arrOrig and the current buffer.
    void reserve(std::int32_t size);
    void Clear();
    // The bytes in use. When they fill the buffer exactly, the buffer itself is handed over (no copy)
    // and this array is left empty; otherwise a copy of exactly `count` bytes.
    std::vector<std::uint8_t> ToArray();
    // For bytes written straight into arr().
    void DataAdded(std::int32_t n) { count += n; }

private:
    std::vector<std::uint8_t> grownArr_;
    bool grown_ = false;
};

}  // namespace Network
