#include "platform/localcontrol/packetframer.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

QByteArray header(quint16 kind, quint16 length)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint16>(kind, bytes.data());
    qToLittleEndian<quint16>(length, bytes.data() + 2);
    return bytes;
}

TEST(PacketFramer, FrameIsLittleEndianKindThenLengthThenPayload)
{
    const QByteArray bytes = PacketFramer::frame(0x0104, "abc", 3);
    EXPECT_EQ(bytes, QByteArray::fromHex("04010300616263"));
}

TEST(PacketFramer, RefusesToFrameAnOversizePayload)
{
    const QByteArray big(PacketFramer::kMaxPayload + 1, 'x');
    EXPECT_TRUE(PacketFramer::frame(4, big.constData(), quint16(big.size())).isEmpty());
    EXPECT_TRUE(PacketFramer::frame(4, nullptr, 5).isEmpty());
    EXPECT_EQ(PacketFramer::frame(18, nullptr, 0), header(18, 0));
}

// Three packets (one empty) fed in chunks of every size from one byte to the whole stream
// come out whole and in order.
TEST(PacketFramer, ReassemblesPacketsSplitAtAnyPoint)
{
    const QByteArray payloadA(300, 'a');
    const QByteArray stream = PacketFramer::frame(4, payloadA.constData(), quint16(payloadA.size()))
                              + PacketFramer::frame(18, nullptr, 0) + PacketFramer::frame(20, "\1\2\3\4", 4);
    for (int chunk = 1; chunk <= stream.size(); ++chunk) {
        PacketFramer framer;
        std::vector<PacketFramer::Packet> out;
        for (int at = 0; at < stream.size(); at += chunk)
            ASSERT_TRUE(framer.feed(stream.mid(at, chunk), out));
        ASSERT_EQ(out.size(), 3u) << "chunks of " << chunk;
        EXPECT_EQ(out[0].kind, 4);
        EXPECT_EQ(out[0].payload, payloadA);
        EXPECT_EQ(out[1].kind, 18);
        EXPECT_TRUE(out[1].payload.isEmpty());
        EXPECT_EQ(out[2].kind, 20);
        EXPECT_EQ(out[2].payload, QByteArray("\1\2\3\4", 4));
        EXPECT_EQ(framer.pendingBytes(), 0);
    }
}

TEST(PacketFramer, AnOversizeLengthBreaksTheStreamForGood)
{
    PacketFramer framer;
    std::vector<PacketFramer::Packet> out;
    const QByteArray good = PacketFramer::frame(0, "\0\0\0\0", 4);
    EXPECT_FALSE(framer.feed(good + header(4, PacketFramer::kMaxPayload + 1), out));
    EXPECT_TRUE(framer.broken());
    EXPECT_FALSE(framer.feed(good, out));
    EXPECT_EQ(framer.pendingBytes(), 0);
}

} // namespace
