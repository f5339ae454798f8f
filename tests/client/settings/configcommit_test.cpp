#include "client/settings/configcommit.h"

#include <gtest/gtest.h>

TEST(ConfigCommitTest, HotKeysSharingATextClash)
{
    struct Case { const char* description; QStringList keys; QSet<int> clashing; };
    const Case cases[] = {
        {"no fields, no clash", {}, {}},
        {"different keys do not clash", {"F11", "F12", "Shift+F12"}, {}},
        {"every holder of a shared key clashes", {"F12", "F11", "F12", "F12"}, {0, 2, 3}},
        {"two shared keys mark both pairs", {"F11", "F12", "F11", "F12", "Shift+Tab"}, {0, 1, 2, 3}},
        {"keys differ by case as texts", {"f12", "F12"}, {}},
        {"fields without a key never clash", {"", "", "F12"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfigCommit::conflictingHotKeys(c.keys), c.clashing) << c.description;
}
