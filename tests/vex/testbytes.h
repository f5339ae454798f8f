#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>

#include <cstddef>
#include <cstring>

namespace vextest {

// size bytes of noise, the same for the same seed.
QByteArray randomBytes(quint32 seed, int size);

// Rewrites the JSON object in the file at path.
void editJsonFile(const QString& path, const std::function<void(QJsonObject&)>& edit);

// Fills a fixed text field of an engine record, zero-filled and cut to fit.
template <size_t N>
void copyText(char (&field)[N], const QString& text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text.toLocal8Bit().constData(), N - 1);
}

} // namespace vextest
