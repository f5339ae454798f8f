#pragma once

// The library's control packets. Each is a small record with its body fields in wire order.
// The start packets and the candidate check carry, after the fields every peer knows, the
// session nonce of their sender: a token exchanged only through the host's signalling, so that
// no third party who sees or guesses addresses can plant a candidate or inject data. The
// acknowledgement also names the nonce of the request it answers, so that a late answer to a
// session its receiver has since closed is told apart from the answer to the new one.

#include "archivereader.h"
#include "archivewriter.h"

#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

enum PacketId : std::uint16_t {
    kReqP2PStart = 2,
    kAckP2PStart = 3,
    kUdpDummy = 4,
    kUdpUserData = 5,
    kUdpIceCheck = 6,
    kReqP2PCloseUser = 7,
    kAckP2PCloseUser = 8,
    kChkPublicIpByTurn = 9,
    kReqP2PTest = 769,
};

class IProtocolMethod
{
public:
    explicit IProtocolMethod(std::uint16_t id) : packet_id(id) {}
    virtual ~IProtocolMethod() = default;
    std::uint16_t GetId() const { return packet_id; }

    std::string Body() const;
    // False when the body is no archive of this form (the packet is then dropped).
    bool ParseBody(const char* body, size_t length);

protected:
    virtual void WriteFields(ArchiveWriter& out) const = 0;
    virtual void ReadFields(ArchiveReader& in) = 0;

private:
    std::uint16_t packet_id;
};

struct P2PStartFields
{
    std::string user_id;
    std::string local_ip;
    std::uint16_t local_port = 0;
    std::string public_ip;
    std::uint16_t public_port = 0;
    std::string turn_ip;
    std::uint16_t turn_port = 0;
    std::string nonce;
};

class REQ_P2P_START : public IProtocolMethod, public P2PStartFields
{
public:
    REQ_P2P_START() : IProtocolMethod(kReqP2PStart) {}
    explicit REQ_P2P_START(std::uint16_t id) : IProtocolMethod(id) {}

protected:
    void WriteFields(ArchiveWriter& out) const override;
    void ReadFields(ArchiveReader& in) override;
};

class ACK_P2P_START : public REQ_P2P_START
{
public:
    ACK_P2P_START() : REQ_P2P_START(kAckP2PStart) {}
    std::string answered_nonce;  // the nonce of the request this answers

protected:
    void WriteFields(ArchiveWriter& out) const override;
    void ReadFields(ArchiveReader& in) override;
};

class UDP_DUMMY : public IProtocolMethod
{
public:
    UDP_DUMMY() : IProtocolMethod(kUdpDummy) {}
    std::string target_ip;
    std::uint16_t target_port = 0;

protected:
    void WriteFields(ArchiveWriter& out) const override;
    void ReadFields(ArchiveReader& in) override;
};

class UDP_ICE_CHECK : public IProtocolMethod
{
public:
    UDP_ICE_CHECK() : IProtocolMethod(kUdpIceCheck) {}
    std::string user_id;
    std::string nonce;

protected:
    void WriteFields(ArchiveWriter& out) const override;
    void ReadFields(ArchiveReader& in) override;
};

class REQ_P2P_CLOSE_USER : public IProtocolMethod
{
public:
    REQ_P2P_CLOSE_USER() : IProtocolMethod(kReqP2PCloseUser) {}
    explicit REQ_P2P_CLOSE_USER(std::uint16_t id) : IProtocolMethod(id) {}
    std::string user_id;

protected:
    void WriteFields(ArchiveWriter& out) const override;
    void ReadFields(ArchiveReader& in) override;
};

class ACK_P2P_CLOSE_USER : public REQ_P2P_CLOSE_USER
{
public:
    ACK_P2P_CLOSE_USER() : REQ_P2P_CLOSE_USER(kAckP2PCloseUser) {}
};

class CHK_PUBLIC_IP_BY_TRUN : public IProtocolMethod
{
public:
    CHK_PUBLIC_IP_BY_TRUN() : IProtocolMethod(kChkPublicIpByTurn) {}
    std::uint16_t port = 0;

protected:
    void WriteFields(ArchiveWriter& out) const override;
    void ReadFields(ArchiveReader& in) override;
};

class REQ_P2P_TEST : public IProtocolMethod
{
public:
    REQ_P2P_TEST() : IProtocolMethod(kReqP2PTest) {}
    std::uint32_t value = 0;
    std::string text;

protected:
    void WriteFields(ArchiveWriter& out) const override;
    void ReadFields(ArchiveReader& in) override;
};

} // namespace P2P
} // namespace HV
