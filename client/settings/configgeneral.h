#pragma once

#include "config.h"

namespace conf {

// "general" of zuconf.json.
class ConfigGeneral final : public Config
{
public:
    // The default library folder is the parent of the data folder.
    explicit ConfigGeneral(const QString& dataFolder);

    void read(const QJsonObject& section) override;
    void write(QJsonObject& parent) const;

    static const char* key() { return "general"; }

    QString lang = QStringLiteral("ko");
    bool startup = true;
    int connectionType = 0;  // 0 private PC, any other value public PC
    bool saveId = false;
    bool autologin = false;
    QStringList listPath;
};

} // namespace conf
