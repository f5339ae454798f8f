#include "p2p/stunmessage.h"

#include <gtest/gtest.h>

#include <vector>

using HV::P2P::StunMessage;

namespace {

const StunMessage::TransactionId kId = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// A Binding Success Response with the given attributes (type, value) after its header.
std::vector<unsigned char> answer(const std::vector<std::pair<int, std::vector<unsigned char>>>& attributes,
                                  const StunMessage::TransactionId& id = kId, int type = 0x0101)
{
    std::vector<unsigned char> out = {static_cast<unsigned char>(type >> 8), static_cast<unsigned char>(type), 0, 0,
                                      0x21, 0x12, 0xA4, 0x42};
    for (const unsigned char byte : id)
        out.push_back(byte);
    for (const auto& [attributeType, value] : attributes) {
        out.push_back(static_cast<unsigned char>(attributeType >> 8));
        out.push_back(static_cast<unsigned char>(attributeType));
        out.push_back(static_cast<unsigned char>(value.size() >> 8));
        out.push_back(static_cast<unsigned char>(value.size()));
        for (const unsigned char byte : value)
            out.push_back(byte);
        while (out.size() % 4)
            out.push_back(0);
    }
    return out;
}

// 203.0.113.7 port 50000 XORed with the magic cookie.
const std::vector<unsigned char> kXorMapped = {0, 1, 0xC3 ^ 0x21, 0x50 ^ 0x12, 203 ^ 0x21, 0 ^ 0x12, 113 ^ 0xA4, 7 ^ 0x42};

} // namespace

TEST(P2PStun, RequestIsABindingRequestWithItsTransactionId)
{
    const std::string request = StunMessage::BindingRequest(kId);
    ASSERT_EQ(request.size(), 20u);
    EXPECT_EQ(request.substr(0, 8), std::string("\x00\x01\x00\x00\x21\x12\xA4\x42", 8));
    EXPECT_EQ(request.substr(8), std::string(kId.begin(), kId.end()));
    EXPECT_NE(StunMessage::RandomTransactionId(), StunMessage::RandomTransactionId());
}

TEST(P2PStun, ReadsOnlyAnswersToItsOwnRequest)
{
    const std::vector<unsigned char> mapped8 = {0, 1, 0, 80, 1, 2, 3, 4};
    const std::vector<unsigned char> odd5 = {1, 2, 3, 4, 5};
    const std::vector<unsigned char> ipv6 = {0, 2, 0xC3, 0x50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    StunMessage::TransactionId other = kId;
    other[11] ^= 1;
    const struct
    {
        const char* name;
        std::vector<unsigned char> datagram;
        StunMessage::Answer expected;
    } cases[] = {
        {"address alone", answer({{0x0020, kXorMapped}}), StunMessage::Answer::Mapped},
        {"after an 8-byte MAPPED-ADDRESS", answer({{0x0001, mapped8}, {0x0020, kXorMapped}}), StunMessage::Answer::Mapped},
        {"after a 5-byte value padded to 8", answer({{0x8022, odd5}, {0x0020, kXorMapped}}), StunMessage::Answer::Mapped},
        {"no address", answer({{0x0001, mapped8}}), StunMessage::Answer::NoAddress},
        {"IPv6 address", answer({{0x0020, ipv6}}), StunMessage::Answer::NoAddress},
        {"other transaction", answer({{0x0020, kXorMapped}}, other), StunMessage::Answer::OtherRequest},
        {"error response", answer({}, kId, 0x0111), StunMessage::Answer::NotSuccess},
        {"short datagram", {1, 1, 0}, StunMessage::Answer::NotSuccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ip = "unchanged";
        std::uint16_t port = 1;
        EXPECT_EQ(StunMessage::Parse(c.datagram.data(), c.datagram.size(), kId, ip, port), c.expected);
        if (c.expected == StunMessage::Answer::Mapped) {
            EXPECT_EQ(ip, "203.0.113.7");
            EXPECT_EQ(port, 50000);
        } else {
            EXPECT_EQ(ip, "unchanged");
        }
    }
    // An attribute that claims more than the datagram holds is not read.
    auto cut = answer({{0x0020, kXorMapped}});
    cut[23] = 200;
    std::string ip;
    std::uint16_t port = 0;
    EXPECT_EQ(StunMessage::Parse(cut.data(), cut.size(), kId, ip, port), StunMessage::Answer::NoAddress);
}
