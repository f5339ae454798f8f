#pragma once

#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

// Reads the fixed-width fields of a packet header the way the peers write and read them: blanks
// are skipped, then up to the field's width is taken, stopping early at a blank or the text's end.
class HeaderFieldReader
{
public:
    explicit HeaderFieldReader(const char* text) : m_pos(text ? text : "") {}

    std::string Take(size_t width);
    // The taken field as a hexadecimal number: conversion stops at the first non-digit, none gives 0.
    std::uint32_t TakeHex(size_t width);

private:
    const char* m_pos;
};

} // namespace P2P
} // namespace HV
