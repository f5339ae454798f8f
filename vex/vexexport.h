#pragma once

// Only the facade and the callback base leave the library; everything else stays hidden.
#define LIBVEX_EXPORT __attribute__((visibility("default")))
