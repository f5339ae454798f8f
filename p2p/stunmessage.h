#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

// The RFC 5389 Binding exchange the engine uses to learn its public address.
class StunMessage
{
public:
    using TransactionId = std::array<std::uint8_t, 12>;

    enum class Answer {
        Mapped,          // a success answer to our request with an IPv4 XOR-MAPPED-ADDRESS
        NoAddress,       // a success answer to our request without a usable address
        NotSuccess,      // not a Binding Success Response
        OtherRequest,    // an answer to a request we did not send (transaction id or cookie differ)
    };

    static TransactionId RandomTransactionId();
    static std::string BindingRequest(const TransactionId& id);
    // Walks the attributes only as far as the datagram reaches.
    static Answer Parse(const unsigned char* data, size_t length, const TransactionId& id, std::string& ip,
                        std::uint16_t& port);
};

} // namespace P2P
} // namespace HV
