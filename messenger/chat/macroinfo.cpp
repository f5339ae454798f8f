#include "macroinfo.h"

std::vector<MacroInfo> MacroInfo::fromShortMessages(const HV::Messenger::ShortMsgInfoList& list)
{
    std::vector<MacroInfo> out;
    out.reserve(list.size());
    for (const HV::Messenger::ShortMsgInfo& m : list)
        out.emplace_back(m.value, m.key);  // the server keeps each phrase under its hot key
    return out;
}

const MacroInfo* MacroInfo::findByHotKey(const std::vector<MacroInfo>& list, const QString& keyText)
{
    if (keyText.isEmpty())
        return nullptr;
    const std::string key = keyText.toStdString();
    for (const MacroInfo& m : list) {
        if (m.second == key)
            return &m;
    }
    return nullptr;
}

QString MacroInfo::rowText() const
{
    return QString::fromStdString(first) + QStringLiteral(" < ") + QString::fromStdString(second) + QStringLiteral(" >");
}
