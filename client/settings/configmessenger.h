#pragma once

#include "config.h"
#include "skininfo.h"

#include <QList>

namespace conf {

// "messenger" of zuconf.json. The client keeps these values and writes them back; the
// messenger library reads them from the file.
class ConfigMessenger final : public Config
{
public:
    void read(const QJsonObject& section) override;
    void write(QJsonObject& parent) const;

    static const char* key() { return "messenger"; }

    bool notiMessage = true;
    bool soundMessage = true;
    bool notiOnline = true;
    bool soundOnline = true;
    int messageFlickering = 0;
    bool dontDisturbGamming = true;
    int skin = -1;
    QList<SkinInfo> skinContent;
};

} // namespace conf
