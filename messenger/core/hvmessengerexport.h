#pragma once

// Marks what HVMessenger exports: the facade and what the client reaches through it. Everything
// else of the library is built with hidden symbols.
#define HVMESSENGER_EXPORT __attribute__((visibility("default")))
