#include "filerecord.h"

#include <cstdlib>

namespace LibVex {

int64_t VersionValue(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

} // namespace LibVex
