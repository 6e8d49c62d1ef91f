#pragma once
// Typed writer and reader over bytes: the codec of the save blob and of its hash input.
// Multi-byte values are big-endian unless the name begins with LE_; the result does not depend on
// the host. A ByteData is either a writer (m_data) or a reader (m_readData, m_pos, m_length, m_valid).
// Reads never throw: one that would pass m_length clears m_valid and answers 0 / empty, and the user
// checks m_valid (and, where the format must be consumed exactly, m_pos == m_length) at the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "playerdata/codec/ByteArray.h"

namespace Network {

class ByteData {
public:
    // Longest zigzag varint of a 64-bit value; a longer one is rejected as broken.
    static constexpr int kMaxVarIntBytes = 10;

    ByteData() = default;

    ByteArray* m_data = nullptr;               // writes append here (not owned)
    const std::uint8_t* m_readData = nullptr;  // reads take from here (not owned, never modified)
    std::int32_t m_pos = 0;
    std::int32_t m_length = 0;
    bool m_valid = true;

    // Points the reader at `data` (m_readData and m_length); the vector must outlive the reads.
    void SetReadData(const std::vector<std::uint8_t>& data);

    void writeInt8(int value);
    void writeInt16(std::int16_t value);
    void writeInt32(std::int32_t value);
    void LE_writeInt32(std::int32_t value);
    void writeInt64(std::int64_t value);
    void LE_writeInt64(std::int64_t value);
    void writeFloat(float value);
    void LE_writeFloat(float value);
    void writeDouble(double value);
    void LE_writeDouble(double value);
    // UTF-16LE code units of the text; no length, no terminator.
    void writeString(std::string_view text);
    void writeByteArray(const std::vector<std::uint8_t>& bytes);
    void writeVarInt64(std::int64_t value);
    void writeVarInt32(std::int32_t value);
    void writeVarInt16(int value);
    // Overwrites 4 bytes at `offset` of m_data's buffer; count is unchanged.
    void writeInt32Override(std::int32_t value, std::int32_t offset);

    std::int8_t readInt8();
    std::int16_t readInt16();
    std::int32_t readInt32();
    std::int32_t LE_readInt32();
    std::int64_t readInt64();
    std::int64_t LE_readInt64();
    std::int64_t readInt64BE();  // host byte order
    float readFloat();
    float LE_readFloat();
    double readDouble();
    double LE_readDouble();
    std::int64_t readVarInt64();
    std::int32_t readVarInt32();
    std::int16_t readVarInt16();
    // `len` bytes (not characters) as UTF-16LE.
    std::string readString(std::int32_t len);
    std::vector<std::uint8_t> readByteArray(std::int32_t len);

private:
    bool Take(std::int32_t n);
    std::uint64_t ReadBig(int n);
    std::uint64_t ReadLittle(int n);
    template <int N>
    void WriteBig(std::uint64_t value);
    template <int N>
    void WriteLittle(std::uint64_t value);

    std::uint8_t m_work[kMaxVarIntBytes] = {};
};

}  // namespace Network
