#include "vex/metaparser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kHash(64, 'a');

// A whole-file record with its numbers written as given.
std::string record(const std::string& num, const std::string& size, const std::string& folder = "\"/a.dat\"")
{
    return "{\"type\":\"F\",\"folder\":" + folder + ",\"num\":" + num + ",\"file_ver\":\"1\",\"ori_size\":" + size
           + ",\"zip_size\":\"5\",\"ori_hex\":\"" + kHash + "\",\"zip_hex\":\"" + kHash + "\"}";
}

std::string document(const std::string& files, const std::string& info = "\"version_no\":\"2\"")
{
    return "{" + info + ",\"files\":" + files + "}";
}

} // namespace

// What a meta document may look like, as the patch API's servers write it: numbers as text or
// as numbers, and everything that is not JSON, not UTF-8 or not a clean record refused whole.
TEST(MetaParser, ReadsRecordsWrittenEitherWayAndRefusesAnythingElseWhole)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool read;
        int64_t size; // of the only record, when read
    } cases[] = {
        {"numbers as text", document("[" + record("\"1\"", "\"3\"") + "]"), true, 3},
        {"numbers as numbers", document("[" + record("1", "3") + "]"), true, 3},
        {"records as an object's members", document("{\"x\":" + record("1", "7") + "}"), true, 7},
        {"a byte-order mark first", "\xEF\xBB\xBF" + document("[" + record("1", "3") + "]"), true, 3},
        {"a fraction", document("[" + record("1", "3.0") + "]"), false, 0},
        {"a size as an object", document("[" + record("1", "{\"v\":3}") + "]"), false, 0},
        {"a size as true", document("[" + record("1", "true") + "]"), false, 0},
        {"bytes that are no UTF-8", document("[" + record("1", "3", "\"/\xFF\xFE.dat\"") + "]"), false, 0},
        {"an overlong form", document("[" + record("1", "3", "\"/\xC0\xAF.dat\"") + "]"), false, 0},
        {"an encoded surrogate", document("[" + record("1", "3", "\"/\xED\xA0\x80.dat\"") + "]"), false, 0},
        {"a sequence the end of the text cuts short", document("[" + record("1", "3") + "]") + " \"\xED", false, 0},
        {"a lone surrogate", document("[" + record("1", "3", "\"/\\ud800.dat\"") + "]"), false, 0},
        {"a NUL in a folder", document("[" + record("1", "3", "\"/a\\u0000.dat\"") + "]"), false, 0},
        {"a raw control character", document("[" + record("1", "3", "\"/a\x01.dat\"") + "]"), false, 0},
        {"text after the document", document("[" + record("1", "3") + "]") + " x", false, 0},
        {"a NUL byte after the document", document("[" + record("1", "3") + "]") + std::string(1, '\0') + "x", false, 0},
        {"a NUL byte in a folder", document("[" + record("1", "3", "\"/a" + std::string(1, '\0') + "b\"") + "]"), false, 0},
        {"a trailing comma", document("[" + record("1", "3") + ",]"), false, 0},
        {"a record that is no object", document("[\"x\"]"), false, 0},
        {"no files", "{\"version_no\":\"2\"}", false, 0},
        {"an array for a document", "[" + record("1", "3") + "]", false, 0},
        {"two records of one num",
         document("[" + record("1", "3") + "," + record("1", "3", "\"/b.dat\"") + "]"), false, 0},
        {"two records of one folder", document("[" + record("1", "3") + "," + record("2", "3") + "]"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LibVex::MetaParser meta;
        ASSERT_EQ(meta.LoadText(c.text), c.read) << meta.Refusal();
        if (c.read) {
            ASSERT_EQ(meta.Document().files.size(), 1u);
            EXPECT_EQ(meta.Document().files[0].oriSize, c.size);
            EXPECT_EQ(meta.Document().files[0].relPath, "a.dat");
        } else {
            EXPECT_FALSE(meta.Refusal().empty());
            EXPECT_TRUE(meta.Document().files.empty());
        }
    }
}

// The text is looked at eight bytes at a time for anything past ASCII: a byte that is no UTF-8
// is refused wherever it falls, the document's last few bytes among them.
TEST(MetaParser, ABrokenByteIsFoundAtEveryPlaceOfTheText)
{
    for (size_t pad = 0; pad <= 16; ++pad) {
        SCOPED_TRACE(pad);
        const std::string head = "{\"files\":[" + record("1", "3") + "],\"x\":\"" + std::string(pad, 'a');
        LibVex::MetaParser meta;
        EXPECT_FALSE(meta.LoadText(head + "\xFF\"}"));
        EXPECT_TRUE(meta.LoadText(head + "\xC3\xA9\"}")) << meta.Refusal();
    }
}

TEST(MetaParser, AHashIsSixtyFourHexDigitsOfEitherCase)
{
    struct Case
    {
        std::string hash;
        bool read;
    } cases[] = {
        {"0123456789abcdefABCDEF0123456789abcdefABCDEF0123456789abcdef0123", true},
        {std::string(63, 'a'), false},
        {std::string(65, 'a'), false},
        {std::string(63, 'a') + "g", false},
        {"G" + std::string(63, 'a'), false},
        {std::string(32, 'a') + "/" + std::string(31, 'a'), false},
        {std::string(32, 'a') + ":" + std::string(31, 'a'), false},
        {std::string(32, 'a') + "@" + std::string(31, 'a'), false},
        {std::string(32, 'a') + "`" + std::string(31, 'a'), false},
        {std::string(32, 'a') + "\xC3\xA9" + std::string(30, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hash);
        std::string files = "[" + record("1", "3") + "]";
        files.replace(files.find("\"ori_hex\":\"") + 11, 64, c.hash);
        LibVex::MetaParser meta;
        EXPECT_EQ(meta.LoadText(document(files)), c.read) << meta.Refusal();
    }
}

TEST(MetaParser, InformationTextsKeepWhatTheDocumentWrote)
{
    LibVex::MetaParser meta;
    const std::string info = "\"version_no\":7,\"extract_size\":1.50,\"eula\":true,\"addons\":null,"
                             "\"dotnet\":{\"x\":1},\"service_name\":\"g\\u00e9\",\"execution\":\"a\",\"execution\":\"b\"";
    ASSERT_TRUE(meta.LoadText(document("[]", info))) << meta.Refusal();
    const LibVex::MetaDocument& d = meta.Document();
    EXPECT_EQ(d.text("version_no"), "7");
    EXPECT_EQ(d.text("extract_size"), "1.50");
    EXPECT_EQ(d.text("eula"), "true");
    EXPECT_EQ(d.text("addons"), "null");
    EXPECT_EQ(d.text("dotnet"), "");
    EXPECT_EQ(d.text("service_name"), "g\xC3\xA9");
    EXPECT_EQ(d.text("execution"), "a"); // the first of two
    EXPECT_EQ(d.info.count("root_folder"), 0u);
}

TEST(MetaParser, AHostileNestingIsReadWithoutExhaustingTheStack)
{
    const std::string deep = std::string(1 << 20, '[') + std::string(1 << 20, ']');
    LibVex::MetaParser meta;
    EXPECT_TRUE(meta.LoadText(document("[" + record("1", "3") + "]", "\"addons\":" + deep))) << meta.Refusal();
    EXPECT_EQ(meta.Document().text("addons"), "");
    EXPECT_FALSE(meta.LoadText(document("[" + record("1", "3") + "]", "\"addons\":" + deep + "]")));
}
