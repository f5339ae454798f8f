#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <QCoreApplication>
#include <QString>

#include <string>
#include <vector>

// One of the user's macro phrases: the phrase typed into the input box and the hot key that
// types it (shown after the phrase in the popup). Both are UTF-8, as the server keeps them.
class MacroInfo
{
    Q_DECLARE_TR_FUNCTIONS(MacroInfo)

public:
    MacroInfo() = default;
    MacroInfo(std::string phrase, std::string hotKey) : first(std::move(phrase)), second(std::move(hotKey)) {}

    // The user's short messages as the window lists them, in order.
    static std::vector<MacroInfo> fromShortMessages(const HV::Messenger::ShortMsgInfoList& list);
    // The first phrase whose hot key is exactly keyText; null for an empty text or no match.
    static const MacroInfo* findByHotKey(const std::vector<MacroInfo>& list, const QString& keyText);

    // Phrases a member keeps at most.
    static constexpr std::size_t kMaxPhrases = 20;
    // Why the phrase cannot join the list (no text, no hot key, a hot key in use, a full list);
    // empty when it can.
    static QString refusal(const std::vector<MacroInfo>& list, const MacroInfo& item);
    // The list as the server keeps it.
    static HV::Messenger::ShortMsgInfoList toShortMessages(const std::vector<MacroInfo>& list);

    // The text inserted at the input box's cursor.
    QString phraseText() const { return QString::fromStdString(first); }
    // The popup row: the phrase, then the hot key in angle brackets.
    QString rowText() const;

    std::string first;
    std::string second;
};
