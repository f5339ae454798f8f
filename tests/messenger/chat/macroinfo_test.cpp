// Macro phrases: UTF-8 phrases from the server and their hot keys.
#include "messenger/chat/macroinfo.h"

#include <gtest/gtest.h>

namespace {

TEST(MacroInfoTest, PhrasesAreUtf8AndHotKeysMatchExactly)
{
    const HV::Messenger::ShortMsgInfoList list = {
        {"Ctrl+1", u8"안녕하세요 👋"}, {"Ctrl+Shift+L", "later"}, {"Ctrl+1", "dup"}, {"Alt+C", u8"café"}};
    const std::vector<MacroInfo> macros = MacroInfo::fromShortMessages(list);
    ASSERT_EQ(macros.size(), 4u);
    EXPECT_EQ(macros[0].phraseText(), QString::fromUtf8(u8"안녕하세요 👋"));
    EXPECT_EQ(macros[3].phraseText(), QString::fromUtf8(u8"café"));
    EXPECT_EQ(macros[3].rowText(), QString::fromUtf8(u8"café < Alt+C >"));
    struct Case { QString key; const char* phrase; };
    const Case cases[] = {{"Ctrl+1", u8"안녕하세요 👋"}, {"Ctrl+Shift+L", "later"}, {"ctrl+1", nullptr},
                          {"Ctrl+Shift", nullptr}, {"Ctrl+Shift+L ", nullptr}, {"", nullptr}, {"C", nullptr}};
    for (const Case& c : cases) {
        const MacroInfo* m = MacroInfo::findByHotKey(macros, c.key);
        if (!c.phrase)
            EXPECT_EQ(m, nullptr) << c.key.toStdString();
        else
            EXPECT_EQ(m ? m->first : std::string(), std::string(c.phrase)) << c.key.toStdString();
    }
    EXPECT_TRUE(MacroInfo::fromShortMessages({}).empty());
}

} // namespace
