#pragma once

#include "config.h"

namespace conf {

// "gamming" of the overlay file: the in-game overlay.
class ConfigGamming final : public Config
{
public:
    void read(const QJsonObject& section) override;
    void write(QJsonObject& parent) const;

    static const char* key() { return "gamming"; }
    static QString defaultHomepageUrl() { return QStringLiteral("http://www.hvzu.example/"); }

    bool useOverlay = true;
    QString shortcutOverlay = QStringLiteral("Shift+Tab");
    int fpsCounter = 0;
    QString homepageUrl = defaultHomepageUrl();
};

} // namespace conf
