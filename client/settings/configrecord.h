#pragma once

#include "config.h"

namespace conf {

// "record" of the overlay file: screen recording and capture. Stored and handed on only.
class ConfigRecord final : public Config
{
public:
    ConfigRecord();

    // Makes the recording folder once the overlay is told of it; making the store touches no disk.
    bool makeFolder() const;

    void read(const QJsonObject& section) override;
    void write(QJsonObject& parent) const;

    static const char* key() { return "record"; }
    static QString defaultPath();

    bool includeCursor = true;
    QString path;
    int quality = 1;
    int resolution = 2;
    QString shortcutCapture = QStringLiteral("F11");
    QString shortcutPauseRecord = QStringLiteral("Shift+F12");
    QString shortcutStartRecord = QStringLiteral("F12");
    bool showToast = true;
};

} // namespace conf
