#pragma once

// One HTTP POST of name/value pairs over libcurl, for the web-API libraries.
//
// The pairs travel as an application/x-www-form-urlencoded body (each name and value
// percent-encoded). TLS peers are always verified against the system's trusted CAs plus the
// PEM file named by HVZU_CA_FILE, when set. Every request is bounded by `limit` seconds (a
// limit of 0 or less falls back to a default), and redirects are never followed.
//
// Port: an explicit port in the URL wins (test servers listen on their own ports); otherwise
// the port argument is used. A set secure flag refuses any URL that is not https, so a caller
// that asked for TLS never silently talks in the clear.
//
// Result of post_sync and code given to the completion of post_async: the HTTP status
// (100-599) when a reply arrived, else the negated libcurl error code (or -1 for a request
// refused before sending). The body of any reply, whatever its status, is the answer.

#include <functional>
#include <string>
#include <vector>

using hvcurl_completion = std::function<void(int, std::string)>;

// Blocks the calling thread until the exchange is over or the limit has passed. `answer`
// receives the reply body (it is cleared first); `params` holds name, value, name, value ...
int post_sync(const char* url, std::vector<std::string>* params, int port, unsigned char secure,
              int limit, std::string* answer);

// Copies url and params, returns at once and runs the exchange on a library thread. `done` is
// called exactly once, on that thread, with the code and the reply body - also when the
// request could not be sent, and at library shutdown for requests never started.
int post_async(const char* url, std::vector<std::string>* params, int port, int secure, int limit,
               hvcurl_completion done);
