#include "metaparser.h"

#include "pathguard.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <unordered_set>

namespace LibVex {

namespace {

using Value = rapidjson::Value;

// Iterative, so a hostile nesting cannot exhaust the stack; numbers kept as written; read in
// place (the strings stay in the copy of the text). UTF-8 is checked unless every byte is ASCII.
constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseInsituFlag;

// Eight bytes at a time: a byte at a time, this pass took a seventh of the document's reading.
bool allAscii(const std::string& text)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    std::uint64_t high = 0;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        high |= word;
    }
    for (; at < end; ++at)
        high |= static_cast<unsigned char>(*at);
    return (high & 0x8080808080808080ull) == 0;
}

// Whether text is well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
// The parser's own check reads past the end of a sequence that the end of the text cuts short,
// so it is never asked.
bool validUtf8(const std::string& text)
{
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = at + text.size();
    while (at < end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int length = 0;
        unsigned code = 0;
        unsigned least = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1Fu, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0Fu, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07u, least = 0x10000;
        } else {
            return false;
        }
        if (end - at < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (at[i] & 0x3Fu);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

const char* const kInfoKeys[] = {"service_code", "service_name", "version_no", "root_folder", "execution",
                                 "extract_size", "packed_size", "directx", "vcredist", "addons", "dotnet",
                                 "eula", "migration_reg", "migration_path", "startpos"};

std::string textOf(const Value& value)
{
    if (value.IsString())
        return std::string(value.GetString(), value.GetStringLength());
    if (value.IsNull())
        return "null";
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    return std::string(); // an object or an array has no text of its own
}

// The first member of that name, as text; none when the item is no object or lacks it.
std::optional<std::string> field(const Value& item, const char* key)
{
    if (!item.IsObject())
        return std::nullopt;
    const auto member = item.FindMember(key);
    if (member == item.MemberEnd())
        return std::nullopt;
    return textOf(member->value);
}

std::string fieldOr(const Value& item, const char* key, const char* fallback)
{
    const auto value = field(item, key);
    return value ? *value : std::string(fallback);
}

bool readNumber(const Value& item, const char* key, int64_t& out)
{
    const auto value = field(item, key);
    if (!value || value->empty())
        return false;
    size_t used = 0;
    try {
        out = std::stoll(*value, &used, 10);
    } catch (const std::exception&) {
        return false;
    }
    return used == value->size();
}

// A table rather than ranges: the digits and letters of a hash come in no order, so a branch
// per character missed about half the time (a sixth of the whole document's reading).
struct HexDigits
{
    bool digit[256] = {};
    constexpr HexDigits()
    {
        for (int c = '0'; c <= '9'; ++c)
            digit[c] = true;
        for (int c = 'a'; c <= 'f'; ++c)
            digit[c] = digit[c - 'a' + 'A'] = true;
    }
};
constexpr HexDigits kHexDigits;

bool isSha256(const std::string& text)
{
    if (text.size() != 64)
        return false;
    bool all = true;
    for (const char c : text)
        all &= kHexDigits.digit[static_cast<unsigned char>(c)];
    return all;
}

class RecordReader
{
public:
    explicit RecordReader(std::string& refusal) : m_refusal(refusal) {}

    bool Read(const Value& item, FileRecord& r)
    {
        r.type = fieldOr(item, "type", "");
        r.folder = fieldOr(item, "folder", "");
        int64_t number = 0;
        if (!readNumber(item, "num", number))
            return Refuse("record without num : " + r.folder);
        r.num = static_cast<int>(number);
        if (readNumber(item, "index", number))
            r.index = static_cast<int>(number);
        if (readNumber(item, "que_type", number))
            r.queType = static_cast<int>(number);
        if (readNumber(item, "retry_count", number))
            r.retryCount = static_cast<int>(number);
        if (!PathGuard::Relative(r.folder, r.relPath))
            return Refuse("folder outside the install root : " + r.folder);
        if (r.isDir())
            return true;
        if (!r.isFile())
            return Refuse("unknown record type : " + r.type);

        r.zip = fieldOr(item, "zip", r.isDiff() ? "xd" : "gz");
        r.oriHex = fieldOr(item, "ori_hex", "");
        r.zipHex = fieldOr(item, "zip_hex", "");
        if (!readNumber(item, "file_ver", r.fileVer) || !readNumber(item, "ori_size", r.oriSize)
            || !readNumber(item, "zip_size", r.zipSize))
            return Refuse("record without version or sizes : " + r.folder);
        if (r.isDiff() && !readNumber(item, "xd_size", r.xdSize))
            return Refuse("diff record without xd_size : " + r.folder);
        if (r.oriSize < 0 || r.zipSize < 0 || (r.isDiff() && r.xdSize < 0))
            return Refuse("negative size : " + r.folder);
        // Whole files always come as gzip; a diff record must be able to fall back to one.
        if ((r.isDiff() ? r.zip != "xd" : r.zip != "gz"))
            return Refuse("unknown payload kind : " + r.folder);
        if (!isSha256(r.oriHex) || !isSha256(r.zipHex))
            return Refuse("record without hashes : " + r.folder);
        return ReadMode(item, r);
    }

private:
    bool ReadMode(const Value& item, FileRecord& r)
    {
        // Older documents carry no mode. Only the owner may write; nothing set-id or sticky.
        const auto mode = field(item, "mode");
        if (!mode)
            return true;
        if (mode->empty() || mode->size() > 4 || mode->find_first_not_of("01234567") != std::string::npos)
            return Refuse("unknown mode : " + r.folder);
        r.mode = static_cast<int>(std::stol(*mode, nullptr, 8)) & 0755;
        return true;
    }

    bool Refuse(const std::string& why)
    {
        m_refusal = why;
        return false;
    }

    std::string& m_refusal;
};

} // namespace

bool MetaParser::Refuse(const std::string& why)
{
    m_refusal = why;
    m_document = MetaDocument(); // nothing of a refused document is used
    return false;
}

bool MetaParser::LoadText(const std::string& text)
{
    m_document = MetaDocument();
    m_refusal.clear();
    // A byte-order mark is allowed before the document.
    const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string copy = text.substr(start); // the parser's strings live in it
    // Read in place, the text ends at its first NUL byte; JSON has none outside an escape.
    if (copy.find('\0') != std::string::npos)
        return Refuse("not a JSON document");
    if (!allAscii(copy) && !validUtf8(copy))
        return Refuse("not a JSON document");
    rapidjson::Document tree;
    tree.ParseInsitu<kParseFlags>(copy.data());
    if (tree.HasParseError())
        return Refuse("not a JSON document");
    for (const char* key : kInfoKeys) {
        if (const auto value = field(tree, key))
            m_document.info[key] = *value;
    }
    if (!tree.IsObject())
        return Refuse("no files");
    const auto files = tree.FindMember("files");
    if (files == tree.MemberEnd())
        return Refuse("no files");
    // Every item of the array counts (an object's members alike); any other value holds none.
    std::vector<const Value*> items;
    if (files->value.IsArray()) {
        for (const Value& item : files->value.GetArray())
            items.push_back(&item);
    } else if (files->value.IsObject()) {
        for (const auto& member : files->value.GetObject())
            items.push_back(&member.value);
    }
    std::unordered_set<int> numbers;
    std::unordered_set<std::string> paths;
    numbers.reserve(items.size());
    paths.reserve(items.size());
    m_document.files.reserve(items.size());
    RecordReader reader(m_refusal);
    for (const Value* item : items) {
        FileRecord record;
        if (!reader.Read(*item, record))
            return Refuse(m_refusal);
        if (!numbers.insert(record.num).second)
            return Refuse("duplicate num : " + std::to_string(record.num));
        if (!paths.insert(record.relPath).second)
            return Refuse("duplicate folder : " + record.folder);
        m_document.files.push_back(std::move(record));
    }
    return true;
}

} // namespace LibVex
