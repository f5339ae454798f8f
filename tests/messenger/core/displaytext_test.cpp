// Members' names set among our own words cannot reorder them.
#include "messenger/core/displaytext.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayText, NamesAreIsolatedAndLoseTheirBidiControls)
{
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    const struct
    {
        const char* what;
        QString name;
        QString shown;
    } cases[] = {
        {"a plain name", "Mina", fsi + "Mina" + pdi},
        {"a right-to-left override", QString("Demo") + QChar(0x202E) + "dneirF", fsi + "DemodneirF" + pdi},
        {"an isolate closed early", QString("x") + QChar(0x2069) + QChar(0x202E) + "y", fsi + "xy" + pdi},
        {"marks and embeddings", QString(QChar(0x200F)) + QChar(0x202B) + "a" + QChar(0x202C) + QChar(0x061C),
         fsi + "a" + pdi},
        {"Hangul and Arabic letters stay", QString::fromUtf8("민아 مينا"), fsi + QString::fromUtf8("민아 مينا") + pdi},
        {"nothing", "", fsi + pdi},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayText::isolated(c.name), c.shown) << c.what;
}

} // namespace
