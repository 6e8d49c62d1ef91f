/*
 * Writers turn each value into bytes in m_work and append them to m_data, which must be set first.
 * Readers pass through Take, which checks the remaining length, and then move m_pos on; the varint
 * reader does its own checks. Floats and doubles travel as the integer with the same bits, so they
 * share the integer paths. Once cleared, m_valid stays false here, so one check after a run of
 * reads covers them all.
 */
#include "playerdata/codec/ByteData.h"

#include <bit>
#include <cstring>

#include "engine/core/Log.h"
#include "playerdata/codec/Utf16.h"

namespace Network {

// m_pos and m_valid are left as they are, so an object that has read before goes on from its old
// position.
void ByteData::SetReadData(const std::vector<std::uint8_t>& data) {
    m_readData = data.data();
    m_length = static_cast<std::int32_t>(data.size());
}

template <int N>
void ByteData::WriteBig(std::uint64_t value) {
    static_assert(N <= kMaxVarIntBytes);
    // The highest byte goes first: 0x0102 with N = 2 is written as 01 02.
    for (int i = 0; i < N; ++i) m_work[i] = static_cast<std::uint8_t>(value >> (8 * (N - 1 - i)));
    m_data->AddRange(m_work, 0, N);
}

template <int N>
void ByteData::WriteLittle(std::uint64_t value) {
    static_assert(N <= kMaxVarIntBytes);
    for (int i = 0; i < N; ++i) m_work[i] = static_cast<std::uint8_t>(value >> (8 * i));
    m_data->AddRange(m_work, 0, N);
}

// Only the low 8 bits are kept, so -1 and 255 write the same byte.
void ByteData::writeInt8(int value) { m_data->Add(static_cast<std::uint8_t>(value)); }
void ByteData::writeInt16(std::int16_t value) { WriteBig<2>(static_cast<std::uint16_t>(value)); }
void ByteData::writeInt32(std::int32_t value) { WriteBig<4>(static_cast<std::uint32_t>(value)); }
void ByteData::LE_writeInt32(std::int32_t value) { WriteLittle<4>(static_cast<std::uint32_t>(value)); }
void ByteData::writeInt64(std::int64_t value) { WriteBig<8>(static_cast<std::uint64_t>(value)); }
void ByteData::LE_writeInt64(std::int64_t value) { WriteLittle<8>(static_cast<std::uint64_t>(value)); }
void ByteData::writeFloat(float value) { WriteBig<4>(std::bit_cast<std::uint32_t>(value)); }
void ByteData::LE_writeFloat(float value) { WriteLittle<4>(std::bit_cast<std::uint32_t>(value)); }
void ByteData::writeDouble(double value) { WriteBig<8>(std::bit_cast<std::uint64_t>(value)); }
void ByteData::LE_writeDouble(double value) { WriteLittle<8>(std::bit_cast<std::uint64_t>(value)); }

void ByteData::writeString(std::string_view text) {
    for (char16_t unit : ToUtf16(text)) {
        // Low byte first: "A" becomes 41 00.
        m_work[0] = static_cast<std::uint8_t>(unit);
        m_work[1] = static_cast<std::uint8_t>(unit >> 8);
        m_data->AddRange(m_work, 0, 2);
    }
}

void ByteData::writeByteArray(const std::vector<std::uint8_t>& bytes) { m_data->AddRange(bytes); }

void ByteData::writeVarInt64(std::int64_t value) {
    // Zigzag folds the sign into bit 0 so that small negatives stay short: 0, -1, 1, -2 become 0,
    // 1, 2, 3. value >> 63 is all ones for a negative number and flips the other bits.
    std::uint64_t u = (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    int n = 0;
    m_work[n++] = static_cast<std::uint8_t>(u & 0x7F);
    u >>= 7;
    while (u != 0) {
        // The top bit marks that another byte follows, so it is set on the previous byte only once
        // there is one. 300 zigzags to 600 and is written as D8 04.
        m_work[n - 1] |= 0x80;
        m_work[n++] = static_cast<std::uint8_t>(u & 0x7F);
        u >>= 7;
    }
    m_data->AddRange(m_work, 0, n);
}

void ByteData::writeVarInt32(std::int32_t value) { writeVarInt64(value); }
// Cut to 16 bits before the zigzag: 40000 is written as -25536.
void ByteData::writeVarInt16(int value) { writeVarInt64(static_cast<std::int16_t>(value)); }

void ByteData::writeInt32Override(std::int32_t value, std::int32_t offset) {
    std::vector<std::uint8_t>& buffer = m_data->arr();
    // The bound is the buffer's size, not count; an offset that doesn't fit is ignored without a
    // sign to the caller.
    if (offset < 0 || static_cast<std::size_t>(offset) + 4 > buffer.size()) return;
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) buffer[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(u >> (8 * (3 - i)));
}

bool ByteData::Take(std::int32_t n) {
    // The sum is made in 64 bits, so a huge length read from the data can't overflow past the
    // check. A negative length fails as well. Take itself never moves m_pos.
    if (n < 0 || static_cast<std::int64_t>(m_pos) + n > m_length) {
        m_valid = false;
        return false;
    }
    return true;
}

std::uint64_t ByteData::ReadBig(int n) {
    if (!Take(n)) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | m_readData[m_pos + i];
    m_pos += n;
    return v;
}

std::uint64_t ByteData::ReadLittle(int n) {
    if (!Take(n)) return 0;
    std::uint64_t v = 0;
    // Starts at the last byte, which is the highest, so the same shift loop as in ReadBig fits.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | m_readData[m_pos + i];
    m_pos += n;
    return v;
}

// Narrowing to the signed type brings the sign back: FF reads as -1.
std::int8_t ByteData::readInt8() { return static_cast<std::int8_t>(ReadBig(1)); }
std::int16_t ByteData::readInt16() { return static_cast<std::int16_t>(ReadBig(2)); }
std::int32_t ByteData::readInt32() { return static_cast<std::int32_t>(ReadBig(4)); }
std::int32_t ByteData::LE_readInt32() { return static_cast<std::int32_t>(ReadLittle(4)); }
std::int64_t ByteData::readInt64() { return static_cast<std::int64_t>(ReadBig(8)); }
std::int64_t ByteData::LE_readInt64() { return static_cast<std::int64_t>(ReadLittle(8)); }

std::int64_t ByteData::readInt64BE() {
    if (!Take(8)) return 0;
    std::int64_t v;
    // Copied rather than read through a cast pointer, as m_pos may be at an unaligned address.
    std::memcpy(&v, m_readData + m_pos, 8);
    m_pos += 8;
    return v;
}

float ByteData::readFloat() { return std::bit_cast<float>(static_cast<std::uint32_t>(ReadBig(4))); }
float ByteData::LE_readFloat() { return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittle(4))); }
double ByteData::readDouble() { return std::bit_cast<double>(ReadBig(8)); }
double ByteData::LE_readDouble() { return std::bit_cast<double>(ReadLittle(8)); }

std::int64_t ByteData::readVarInt64() {
    if (m_pos >= m_length) {
        m_valid = false;
        return 0;
    }
    const std::int32_t start = m_pos;
    std::int32_t pos = m_pos;
    std::uint8_t b = m_readData[pos];
    std::uint64_t u = b & 0x7F;
    int groups = 1;
    while (b & 0x80) {
        if (groups == kMaxVarIntBytes) {  // more groups than any 64-bit value needs: broken data
            m_valid = false;
            // An overlong varint puts the position back to its start, while one cut off by the end
            // of the data leaves it on the last byte.
            m_pos = start;
            return 0;
        }
        if (pos + 1 >= m_length) {
            m_valid = false;
            m_pos = pos;
            return 0;
        }
        b = m_readData[++pos];
        // The tenth group is shifted by 63, so only its lowest bit counts.
        u |= static_cast<std::uint64_t>(b & 0x7F) << ((7 * groups) % 64);
        ++groups;
    }
    m_pos = pos + 1;
    // Undoes the zigzag: 0 - (u & 1) is all ones for an odd u, so 3 gives 1 ^ ~0 = -2.
    return static_cast<std::int64_t>((u >> 1) ^ (0 - (u & 1)));
}

std::int32_t ByteData::readVarInt32() { return static_cast<std::int32_t>(readVarInt64()); }
std::int16_t ByteData::readVarInt16() { return static_cast<std::int16_t>(readVarInt64()); }

std::string ByteData::readString(std::int32_t len) {
    if (!Take(len)) return {};
    std::u16string units;
    units.reserve(static_cast<std::size_t>(len / 2));
    // An odd len drops its last byte but still consumes it: 5 bytes give two units and move m_pos
    // by 5.
    for (std::int32_t i = 0; i + 1 < len; i += 2)
        units += static_cast<char16_t>(m_readData[m_pos + i] | (m_readData[m_pos + i + 1] << 8));
    m_pos += len;
    return FromUtf16(units);
}

std::vector<std::uint8_t> ByteData::readByteArray(std::int32_t len) {
    // Remembered because Take clears the flag; only the first failure is logged, not those that
    // follow from it.
    const bool wasValid = m_valid;
    if (!Take(len)) {
        if (wasValid)
            engine::Log::Info("readBytes oob. pos " + std::to_string(m_pos) + " readLen " + std::to_string(len) +
                              " dataLen " + std::to_string(m_length));
        return {};
    }
    std::vector<std::uint8_t> out(m_readData + m_pos, m_readData + m_pos + len);
    m_pos += len;
    return out;
}

}  // namespace Network
