#include "packets.h"

namespace HV {
namespace P2P {

std::string IProtocolMethod::Body() const
{
    ArchiveWriter out(packet_id);
    WriteFields(out);
    return out.Result();
}

bool IProtocolMethod::ParseBody(const char* body, size_t length)
{
    ArchiveReader in(body, length);
    if (in.Ok())
        ReadFields(in);
    return in.Ok();
}

void REQ_P2P_START::WriteFields(ArchiveWriter& out) const
{
    out.Text(user_id);
    out.Text(local_ip);
    out.Number(local_port);
    out.Text(public_ip);
    out.Number(public_port);
    out.Text(turn_ip);
    out.Number(turn_port);
    out.Text(nonce);
}

void REQ_P2P_START::ReadFields(ArchiveReader& in)
{
    in.Text(user_id);
    in.Text(local_ip);
    in.U16(local_port);
    in.Text(public_ip);
    in.U16(public_port);
    in.Text(turn_ip);
    in.U16(turn_port);
    in.Text(nonce);
}

void ACK_P2P_START::WriteFields(ArchiveWriter& out) const
{
    REQ_P2P_START::WriteFields(out);
    out.Text(answered_nonce);
}

void ACK_P2P_START::ReadFields(ArchiveReader& in)
{
    REQ_P2P_START::ReadFields(in);
    in.Text(answered_nonce);
}

void UDP_DUMMY::WriteFields(ArchiveWriter& out) const
{
    out.Text(target_ip);
    out.Number(target_port);
}

void UDP_DUMMY::ReadFields(ArchiveReader& in)
{
    in.Text(target_ip);
    in.U16(target_port);
}

void UDP_ICE_CHECK::WriteFields(ArchiveWriter& out) const
{
    out.Text(user_id);
    out.Text(nonce);
}

void UDP_ICE_CHECK::ReadFields(ArchiveReader& in)
{
    in.Text(user_id);
    in.Text(nonce);
}

void REQ_P2P_CLOSE_USER::WriteFields(ArchiveWriter& out) const
{
    out.Text(user_id);
}

void REQ_P2P_CLOSE_USER::ReadFields(ArchiveReader& in)
{
    in.Text(user_id);
}

void CHK_PUBLIC_IP_BY_TRUN::WriteFields(ArchiveWriter& out) const
{
    out.Number(port);
}

void CHK_PUBLIC_IP_BY_TRUN::ReadFields(ArchiveReader& in)
{
    in.U16(port);
}

void REQ_P2P_TEST::WriteFields(ArchiveWriter& out) const
{
    out.Number(value);
    out.Text(text);
}

void REQ_P2P_TEST::ReadFields(ArchiveReader& in)
{
    in.U32(value);
    in.Text(text);
}

} // namespace P2P
} // namespace HV
