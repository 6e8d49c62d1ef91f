/*
 * Pins the codec's wire format down to single bytes, then checks how a reader behaves on broken
 * input. Values go through a ByteData writer into a ByteArray, and the result is compared with
 * fixed tables. On the way back, a failed read yields zero or an empty result, leaves m_pos where
 * it was and clears m_valid for good. The last cases cover ByteArray's growth and hand-over, and
 * the packing of short strings into one integer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "playerdata/codec/ByteArray.h"
#include "playerdata/codec/ByteData.h"
#include "playerdata/codec/Packet.h"
#include "playerdata/codec/StringToLongPacker.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs the callback on a writer over a buffer of capacity zero, so the first byte written already
// makes the buffer grow. The writer only points at the buffer.
template <class F>
Bytes Written(F write) {
    Network::ByteArray buffer(0);
    Network::ByteData writer;
    writer.m_data = &buffer;
    write(writer);
    return buffer.ToArray();
}

TEST(ByteData, VarIntGoldenTable) {
    struct Case {
        std::int64_t value;
        Bytes bytes;
    };
    // Zigzag first moves the sign into the lowest bit (0, -1, 1 become 0, 1, 2). Seven-bit groups
    // follow, lowest first, with the top bit set while more come. For 300, zigzag gives 600: its
    // low seven bits, 0x58, go out as 0xD8 and the rest is 4. The extremes need ten bytes, since
    // nine groups hold 63 bits.
    const Case cases[] = {
        {0, {0x00}},
        {-1, {0x01}},
        {1, {0x02}},
        {63, {0x7E}},
        {-64, {0x7F}},
        {64, {0x80, 0x01}},
        {300, {0xD8, 0x04}},
        {std::numeric_limits<std::int64_t>::max(), {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {std::numeric_limits<std::int64_t>::min(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Bytes written = Written([&](Network::ByteData& w) { w.writeVarInt64(c.value); });
        EXPECT_EQ(written, c.bytes);
        Network::ByteData reader;
        reader.SetReadData(written);
        EXPECT_EQ(reader.readVarInt64(), c.value);
        EXPECT_TRUE(reader.m_valid);
        EXPECT_EQ(reader.m_pos, static_cast<std::int32_t>(written.size()));
    }
    // 32- and 16-bit forms sign-extend first, so -1 stays one byte.
    EXPECT_EQ(Written([](Network::ByteData& w) { w.writeVarInt32(-1); }), Bytes{0x01});
    // Taken as 16 bits, 0xFFFF is -1. Without the sign extension it would be 65535, with a varint
    // of three bytes.
    EXPECT_EQ(Written([](Network::ByteData& w) { w.writeVarInt16(0xFFFF); }), Bytes{0x01});
}

TEST(ByteData, FixedWidthAndTextGoldenBytes) {
    EXPECT_EQ(Written([](Network::ByteData& w) { w.writeInt32(1); }), (Bytes{0, 0, 0, 1}));
    EXPECT_EQ(Written([](Network::ByteData& w) { w.LE_writeInt32(1); }), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(Written([](Network::ByteData& w) { w.writeDouble(1.0); }), (Bytes{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Written([](Network::ByteData& w) { w.writeFloat(1.0f); }), (Bytes{0x3F, 0x80, 0, 0}));
    EXPECT_EQ(Written([](Network::ByteData& w) { w.writeInt64(0x0102030405060708LL); }), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    // Two bytes per UTF-16 unit, low byte first, with neither length nor terminator, so the reader
    // has to be told how many bytes to take.
    EXPECT_EQ(Written([](Network::ByteData& w) { w.writeString("AB"); }), (Bytes{0x41, 0, 0x42, 0}));
    EXPECT_TRUE(Written([](Network::ByteData& w) { w.writeString(""); }).empty());

    // Text outside ASCII travels as UTF-16 code units, surrogate pairs included.
    const std::string text = "Z\xC3\xBCrich \xE4\xB8\xAD \xF0\x9F\x8F\x83";
    const Bytes utf16 = Written([&](Network::ByteData& w) { w.writeString(text); });
    EXPECT_EQ(utf16.size(), 2u * 11);  // 9 BMP characters, one surrogate pair
    Network::ByteData reader;
    reader.SetReadData(utf16);
    EXPECT_EQ(reader.readString(static_cast<std::int32_t>(utf16.size())), text);
}

TEST(ByteData, ReadsPastTheEndFailWithoutThrowing) {
    testing_support::LogCapture log;
    {
        const Bytes data{0x80, 0x01};
        Network::ByteData r;
        r.SetReadData(data);
        EXPECT_EQ(r.readVarInt64(), 64);
        EXPECT_EQ(r.m_pos, 2);
    }
    {
        const Bytes data{0x80};
        Network::ByteData r;
        r.SetReadData(data);
        EXPECT_EQ(r.readVarInt64(), 0);
        EXPECT_FALSE(r.m_valid);
        EXPECT_EQ(r.m_pos, 0);  // on the byte that promised more
    }
    {
        const Bytes data;
        Network::ByteData r;
        r.SetReadData(data);
        EXPECT_EQ(r.readInt32(), 0);
        EXPECT_FALSE(r.m_valid);
        EXPECT_EQ(r.m_pos, 0);
    }
    {
        const Bytes data{0, 0, 0, 7};
        Network::ByteData r;
        r.SetReadData(data);
        // The eight-byte read fails on four bytes without moving, so the next read still finds the
        // 7 from position 0.
        EXPECT_EQ(r.readInt64(), 0);
        EXPECT_EQ(r.readInt32(), 7);  // still readable, but the decode as a whole stays failed
        EXPECT_FALSE(r.m_valid);
    }
    {
        const Bytes data{1, 2, 3};
        Network::ByteData r;
        r.SetReadData(data);
        EXPECT_TRUE(r.readByteArray(5).empty());
        EXPECT_TRUE(r.readByteArray(5).empty());
        EXPECT_EQ(log.Count("readBytes oob. pos 0 readLen 5 dataLen 3"), 1);  // the first failure only
        EXPECT_TRUE(r.readString(-1).empty());
        EXPECT_EQ(r.m_pos, 0);
    }
}

TEST(ByteData, OverlongVarIntIsRejected) {
    // Eleven bytes: more groups than any 64-bit value needs. Folding them would make up a value.
    const Bytes data{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x01};
    Network::ByteData r;
    r.SetReadData(data);
    // Ten groups already cover 64 bits, yet the tenth byte, 0x81, still promises another.
    EXPECT_EQ(r.readVarInt64(), 0);
    EXPECT_FALSE(r.m_valid);
    EXPECT_EQ(r.m_pos, 0);
}

TEST(ByteData, OverrideWritesInPlace) {
    Network::ByteArray buffer(8);
    Network::ByteData w;
    w.m_data = &buffer;
    w.writeInt32(0);
    w.writeInt32(0);
    w.writeInt32Override(0x01020304, 4);
    // Four bytes from offset 6 would end at 10, past the count of 8.
    w.writeInt32Override(5, 6);  // would pass the buffer: ignored
    EXPECT_EQ(buffer.count, 8);
    EXPECT_EQ(buffer.ToArray(), (Bytes{0, 0, 0, 0, 1, 2, 3, 4}));
}

TEST(ByteArray, GrowsAndHandsOverItsBuffer) {
    Network::ByteArray empty(0);
    empty.Add(1);
    EXPECT_EQ(empty.arr().size(), 4u);

    Network::ByteArray full(3);
    const std::uint8_t three[] = {1, 2, 3};
    full.AddRange(three, 0, 3);
    // The fourth byte outgrows the three given at construction. A larger buffer takes over, while
    // arrOrig keeps the first one for Clear to return to.
    full.Add(4);
    EXPECT_EQ(full.arr().size(), 16u);
    EXPECT_EQ(full.arrOrig.size(), 3u);
    full.Clear();
    EXPECT_EQ(full.arr().size(), 3u);  // back to the original buffer

    Network::ByteArray exact(30);
    // DataAdded raises the count without supplying bytes. With 30 of 30 in use, ToArray gives the
    // buffer itself away; with 29 of 30, further down, it has to make a trimmed copy.
    exact.DataAdded(30);
    const std::uint8_t* buffer = exact.arr().data();
    const Bytes handed = exact.ToArray();
    EXPECT_EQ(handed.data(), buffer);  // no copy when the estimate was exact

    Network::ByteArray partial(30);
    partial.DataAdded(29);
    const std::uint8_t* original = partial.arr().data();
    const Bytes copy = partial.ToArray();
    EXPECT_EQ(copy.size(), 29u);
    EXPECT_NE(copy.data(), original);
}

TEST(StringToLongPacker, PacksUpToEightCharacters) {
    Network::StringToLongPacker packer;
    EXPECT_EQ(packer.pack(""), 0);
    EXPECT_EQ(packer.unpack(0), "");
    EXPECT_EQ(packer.pack("AB"), 0x4241);  // first character in the lowest byte
    EXPECT_EQ(packer.unpack(packer.pack("AB")), "AB");
    // Eight bytes fill the 64-bit value, so the last two characters are cut off.
    EXPECT_EQ(packer.unpack(packer.pack("abcdefghij")), "abcdefgh");
    EXPECT_EQ(Network::Packet::getStringLen(""), 0);
    // Seven bytes of UTF-8, but one unit for the first character and a surrogate pair for the
    // second.
    EXPECT_EQ(Network::Packet::getStringLen("\xE4\xB8\xAD\xF0\x9F\x8F\x83"), 3);  // UTF-16 code units
}

}  // namespace
