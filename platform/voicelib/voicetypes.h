#pragma once

namespace HV::Voice {

// 0 is success; the rest say what went wrong, in ranges the chat window tells apart.
using ErrorCode = int;

namespace Error {
constexpr ErrorCode Success = 0;
constexpr ErrorCode NoServer = 101;            // Start without a host or port
constexpr ErrorCode ConnectFailed = 102;       // the server could not be reached
constexpr ErrorCode UntrustedServer = 103;     // its certificate failed verification
constexpr ErrorCode ProtocolError = 104;       // it sent something this client cannot read
constexpr ErrorCode AlreadyRunning = 105;
constexpr ErrorCode NotConnected = 106;
constexpr ErrorCode Unavailable = 107;        // the voice module could not be loaded
constexpr ErrorCode LoginRejected = 200;       // + the server's reject reason, 201..208
constexpr ErrorCode LoginFailed = 209;         // rejected without a known reason
constexpr ErrorCode PermissionDenied = 301;
constexpr ErrorCode NoSuchChannel = 302;       // the channel to join is gone
constexpr ErrorCode NoSuchDevice = 401;
} // namespace Error

namespace Disconnect {
constexpr int ByClient = 0;
constexpr int ByServer = 1;
constexpr int NetworkError = 2;
constexpr int Removed = 3;     // kicked or banned by the server
} // namespace Disconnect

enum AudioTransmitType { TransmitContinuous = 0, TransmitPushToTalk = 2 };

} // namespace HV::Voice
