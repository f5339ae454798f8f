#pragma once

#include <QString>

#include <string>

// The one rule for reading a reply of the platform's web services: the code under "result",
// else "return_code", as a number or numeric text; -1 when neither is there or the text is not
// JSON. 0 means success; the payload lies under "value".
int getResultCode(const QString& reply);

// The memo and member clients' reading: -10 when the text is a transport failure, -1 when it is
// not JSON, else the code (0 when absent); the "message" (or "return_message") goes to message,
// which stays as it was when the reply has neither.
int getReplyMessage(const std::string& reply, std::string& message);

// True for the error texts the HTTP helper returns when the name lookup, the connection or one
// of its timers failed.
bool isNetworkErrorText(const QString& text);

// The error text of a request whose server was refused because its certificate could not be
// verified (untrusted, expired, for another host), and the test for it.
extern const char* const kUnverifiedServerText;
bool isUnverifiedServerText(const QString& text);

// The client's public address, asked of the echo service (two attempts, 3 s each) and kept for
// the rest of the run; empty while unknown, so that the next call asks again. Blocks in a local
// event loop. getClientIp keeps its own copy of it: the "ip" field of authentication requests.
QString getPublicIp();
QString getClientIp();
// Forgets both copies (tests start each case from an unknown address).
void forgetPublicIp();

// A machine-bound id: a 32-bit value of the machine's identity in upper-case hexadecimal without
// leading zeros; empty when the machine has none.
QString getDeviceId();
