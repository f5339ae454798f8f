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

QString MacroInfo::refusal(const std::vector<MacroInfo>& list, const MacroInfo& item)
{
    if (QString::fromStdString(item.first).trimmed().isEmpty())
        return tr("Type the message first.");
    if (item.second.empty())
        return tr("Press the hot key for the message.");
    if (findByHotKey(list, QString::fromStdString(item.second)))
        return tr("That hot key is in use.");
    if (list.size() >= kMaxPhrases)
        return tr("At most %1 messages.").arg(kMaxPhrases);
    return {};
}

HV::Messenger::ShortMsgInfoList MacroInfo::toShortMessages(const std::vector<MacroInfo>& list)
{
    HV::Messenger::ShortMsgInfoList out;
    for (const MacroInfo& m : list) {
        HV::Messenger::ShortMsgInfo info;
        info.key = m.second;
        info.value = m.first;
        out.push_back(info);
    }
    return out;
}
