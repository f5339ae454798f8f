#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the targets share: the input as Qt bytes and text, and an application object for the
// parsers that need one (made once, as the program would).
namespace fuzz {

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

inline QString text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

// A QCoreApplication, or a QGuiApplication on the offscreen platform where `gui` is set.
void ensureApplication(bool gui = false);

} // namespace fuzz
