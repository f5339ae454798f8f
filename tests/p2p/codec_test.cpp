#include "p2p/archivereader.h"
#include "p2p/hvp2plib.h"
#include "p2p/hvpacket.h"
#include "p2p/packets.h"

#include <gtest/gtest.h>

using namespace HV::P2P;

TEST(P2PHeader, RecognisesPeerToPeerTexts)
{
    const struct
    {
        const char* text;
        int type;
    } cases[] = {
        {"77770006002e000000000000000000000000000alice", 0},
        {"   7777 and anything", 0},
        {"7777 is a chat line too", 0},
        {"88880200000a409c7777", 1},
        {"\t8888", 1},
        {"77 77", -1},
        {"777 7", -1},
        {"0x7777", -1},
        {"+7777", -1},
        {"", -1},
        {"777", -1},
        {"hello", -1},
    };
    HVP2PLib library;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HV_PACKET::GetHeaderType(c.text), c.type);
        EXPECT_EQ(library.IsP2PPacket(c.text, 0), c.type >= 0);
    }
    EXPECT_FALSE(library.IsP2PPacket(nullptr, 4));
}

TEST(P2PHeader, WritesAndReadsTheFixedWidthForm)
{
    PCK_HEADER header;
    header.magic_num = PCK_HEADER::kMagic;
    header.packet_id = 769;
    header.body_len = 300;
    header.sender_id = "alice";
    const std::string text = header.MakeHeaderData();
    EXPECT_EQ(text, "77770301012c" + std::string(27, '0') + "alice");
    PCK_HEADER read;
    ASSERT_TRUE(read.FillHeaderData(text.c_str()));
    EXPECT_EQ(read.packet_id, 769);
    EXPECT_EQ(read.body_len, 300);
    EXPECT_EQ(read.sender_id, std::string(27, '0') + "alice");  // the padding stays

    header.sender_id = std::string(32, 'i');
    EXPECT_EQ(header.MakeHeaderData().size(), 44u);
    header.sender_id = std::string(33, 'i');
    EXPECT_EQ(header.MakeHeaderData().size(), 45u);
    EXPECT_TRUE(HV_PACKET::MakeHeaders(5, 0, header.sender_id).empty());  // refused, nothing sent

    ASSERT_TRUE(read.FillHeaderData("7777000C012C0000"));
    EXPECT_EQ(read.packet_id, 12);
    EXPECT_EQ(read.body_len, 300);
    PCK_HEADER untouched;
    EXPECT_FALSE(untouched.FillHeaderData("88880200000a409c"));
    EXPECT_EQ(untouched.magic_num, 0);
}

TEST(P2PHeader, RelayHeaderHoldsTheByteSwappedAddress)
{
    const struct
    {
        const char* ip;
        std::uint16_t port;
        const char* text;
    } cases[] = {
        {"10.0.0.2", 40000, "88880200000a409c"},
        {"192.168.1.10", 5000, "88880a01a8c08813"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PCK_TURN_HEADER header;
        header.magic_num = PCK_TURN_HEADER::kMagic;
        ASSERT_TRUE(header.SetPeer(c.ip, c.port));
        EXPECT_EQ(header.MakeHeaderData(), c.text);
        PCK_TURN_HEADER read;
        ASSERT_TRUE(read.FillHeaderData(c.text));
        EXPECT_EQ(read.PeerIp(), c.ip);
        EXPECT_EQ(read.PeerPort(), c.port);
    }
    PCK_TURN_HEADER header;
    EXPECT_FALSE(header.SetPeer("", 1));  // an unknown public address gives no relay header
    const std::string ip = "10.0.0.2";
    EXPECT_EQ(HV_PACKET::MakeHeaders(6, 10, "alice", &ip, 40000).size(), 60u);
    EXPECT_EQ(HV_PACKET::MakeHeaders(6, 10, std::string(32, 'z'), &ip, 40000).size(), 60u);
}

TEST(P2PHeader, PacketIdIsFoundBehindARelayHeader)
{
    REQ_P2P_CLOSE_USER close;
    close.user_id = "alice";
    const std::string message = HV_PACKET::Compose(close, "alice");
    EXPECT_EQ(HV_PACKET::GetPacketId(message.c_str()), 7);
    EXPECT_EQ(HV_PACKET::GetPacketId(("88880200000a409c" + message).c_str()), 7);
    EXPECT_EQ(HV_PACKET::GetPacketId("88880200000a409c8888"), 0);
    EXPECT_EQ(HV_PACKET::GetPacketId("nothing"), 0);
}

TEST(P2PBody, IsTheTextArchiveThePeersRead)
{
    REQ_P2P_CLOSE_USER close;
    close.user_id = "alice";
    EXPECT_EQ(close.Body(), "22 serialization::archive 10 0 0 0 0 7 5 alice");
    EXPECT_EQ(HV_PACKET::Compose(close, "alice"), "77770007002e" + std::string(27, '0') + "alice" + close.Body());

    REQ_P2P_START start;
    start.user_id = "bob smith";  // a blank inside a text survives
    start.local_ip = "10.0.0.2";
    start.local_port = 50000;
    start.nonce = "0123456789abcdef";
    const std::string body = start.Body();
    EXPECT_NE(body.find(" 0  0 16 0123456789abcdef"), std::string::npos);  // empty turn_ip, port 0
    REQ_P2P_START read;
    ASSERT_TRUE(read.ParseBody(body.data(), body.size()));
    EXPECT_EQ(read.user_id, "bob smith");
    EXPECT_EQ(read.local_port, 50000);
    EXPECT_EQ(read.turn_ip, "");
    EXPECT_EQ(read.nonce, start.nonce);

    const std::string followed = close.Body() + " 99 trailing words";
    REQ_P2P_CLOSE_USER again;
    ASSERT_TRUE(again.ParseBody(followed.data(), followed.size()));
    EXPECT_EQ(again.user_id, "alice");
}

TEST(P2PBody, RefusesBodiesThatDoNotHoldWhatTheyClaim)
{
    const struct
    {
        const char* name;
        std::string body;
    } cases[] = {
        {"signature count not 22", "21 serialization::archiv 10 0 0 0 0 7 5 alice"},
        {"other signature", "22 serialization::archivX 10 0 0 0 0 7 5 alice"},
        {"newer archive version", "22 serialization::archive 11 0 0 0 0 7 5 alice"},
        {"text count beyond the body", "22 serialization::archive 10 0 0 0 0 7 6 alice"},
        {"text count near 2^64", "22 serialization::archive 10 0 0 0 0 7 18446744073709551615 a"},
        {"text count beyond 2^64", "22 serialization::archive 10 0 0 0 0 7 99999999999999999999999 a"},
        {"number not a number", "22 serialization::archive 10 0 0 0 0 7 x alice"},
        {"body ends early", "22 serialization::archive 10 0 0"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        REQ_P2P_CLOSE_USER packet;
        EXPECT_FALSE(packet.ParseBody(c.body.data(), c.body.size()));
    }
    const std::string port = "22 serialization::archive 10 0 0 0 0 9 70000";
    CHK_PUBLIC_IP_BY_TRUN answer;
    EXPECT_FALSE(answer.ParseBody(port.data(), port.size()));  // beyond 16 bits
}
