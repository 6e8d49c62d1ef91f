/*
 * Appends go to the current buffer at count, and a write that wouldn't fit first moves the bytes
 * in use to a larger one. The vector's size serves as capacity, so count alone tells which bytes
 * are real.
 */
#include "playerdata/codec/ByteArray.h"

#include <algorithm>
#include <cstring>

namespace Network {

ByteArray::ByteArray(std::int32_t size) : arrOrig(static_cast<std::size_t>(std::max(size, 0))) {}

void ByteArray::Add(std::uint8_t value) {
    // Asks for four times the need: an 11th byte in a full buffer of 10 gives 44.
    if (count + 1 > static_cast<std::int32_t>(arr().size())) expand(4 * (count + 1));
    arr()[static_cast<std::size_t>(count)] = value;
    ++count;
}

void ByteArray::AddRange(const std::uint8_t* bytes, std::int32_t offset, std::int32_t length) {
    if (length <= 0) return;
    if (count + length > static_cast<std::int32_t>(arr().size())) expand(2 * (count + length));
    std::memcpy(arr().data() + count, bytes + offset, static_cast<std::size_t>(length));
    count += length;
}

void ByteArray::AddRange(const std::vector<std::uint8_t>& bytes) {
    AddRange(bytes.data(), 0, static_cast<std::int32_t>(bytes.size()));
}

void ByteArray::expand(std::int32_t size) {
    // Never below count, so a small size can't cut off bytes in use.
    std::vector<std::uint8_t> bigger(static_cast<std::size_t>(std::max(size, count)));
    if (count > 0) std::memcpy(bigger.data(), arr().data(), static_cast<std::size_t>(count));
    grownArr_ = std::move(bigger);
    grown_ = true;
}

void ByteArray::reserve(std::int32_t size) {
    arrOrig = std::vector<std::uint8_t>(static_cast<std::size_t>(std::max(size, 0)));
    grownArr_.clear();
    grown_ = false;
    count = 0;
}

void ByteArray::Clear() {
    count = 0;
    grownArr_ = {};
    grown_ = false;
}

std::vector<std::uint8_t> ByteArray::ToArray() {
    std::vector<std::uint8_t>& current = arr();
    if (count == static_cast<std::int32_t>(current.size())) {
        std::vector<std::uint8_t> out = std::move(current);
        // If this was arrOrig, its capacity is gone too, and the next Add grows from nothing.
        current = {};
        count = 0;
        return out;
    }
    return std::vector<std::uint8_t>(current.begin(), current.begin() + count);
}

}  // namespace Network
