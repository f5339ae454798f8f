// A member's chat text as the bubble turns it into HTML: emoticons of the real catalogue,
// links, words and line breaks; nothing of the text may become markup.
#include "fuzzsupport.h"

#include "messenger/chat/emoticonmanager.h"
#include "messenger/chat/messagetext.h"

#include <memory>

namespace {

EmoticonManager& catalogue()
{
    static const std::unique_ptr<EmoticonManager> manager = [] {
        auto made = std::make_unique<EmoticonManager>(QStringLiteral("en"), false);
        made->readCatalogueFile(QStringLiteral(QUARN_EMOTICON_DIR "/normal_en.json"), EmoticonManager::Normal);
        made->readCatalogueFile(QStringLiteral(QUARN_EMOTICON_DIR "/reward_en.json"), EmoticonManager::Reward);
        return made;
    }();
    return *manager;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication(true);
    catalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString text = fuzz::text(data, size);
    MessageText::spaceLineBreaks(text);
    MessageText::toHtml(MessageText::tokens(text, catalogue()));
    return 0;
}
