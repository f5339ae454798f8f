#include "metaparser.h"

#include "pathguard.h"

#include <cctype>
#include <set>

namespace LibVex {

namespace {

const char* const kInfoKeys[] = {"service_code", "service_name", "version_no", "root_folder", "execution",
                                 "extract_size", "packed_size", "directx", "vcredist", "addons", "dotnet",
                                 "eula", "migration_reg", "migration_path", "startpos"};

bool readNumber(const boost::property_tree::ptree& item, const char* key, int64_t& out)
{
    const auto value = item.get_optional<std::string>(key);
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

bool isSha256(const std::string& text)
{
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

} // namespace

bool MetaParser::Refuse(const std::string& why)
{
    m_refusal = why;
    return false;
}

bool MetaParser::ReadRecord(const boost::property_tree::ptree& item, FileRecord& r)
{
    r.type = item.get<std::string>("type", "");
    r.folder = item.get<std::string>("folder", "");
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

    r.zip = item.get<std::string>("zip", r.isDiff() ? "xd" : "gz");
    r.oriHex = item.get<std::string>("ori_hex", "");
    r.zipHex = item.get<std::string>("zip_hex", "");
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

bool MetaParser::ReadMode(const boost::property_tree::ptree& item, FileRecord& r)
{
    // Older documents carry no mode. Only the owner may write; nothing set-id or sticky.
    const auto mode = item.get_optional<std::string>("mode");
    if (!mode)
        return true;
    if (mode->empty() || mode->size() > 4 || mode->find_first_not_of("01234567") != std::string::npos)
        return Refuse("unknown mode : " + r.folder);
    r.mode = static_cast<int>(std::stol(*mode, nullptr, 8)) & 0755;
    return true;
}

bool MetaParser::OnParse(const boost::property_tree::ptree& tree)
{
    m_document = MetaDocument();
    m_refusal.clear();
    for (const char* key : kInfoKeys) {
        if (const auto value = tree.get_optional<std::string>(key))
            m_document.info[key] = *value;
    }
    const auto files = tree.get_child_optional("files");
    if (!files)
        return Refuse("no files");
    std::set<int> numbers;
    std::set<std::string> paths;
    for (const auto& entry : *files) {
        FileRecord record;
        if (!ReadRecord(entry.second, record))
            return false;
        if (!numbers.insert(record.num).second)
            return Refuse("duplicate num : " + std::to_string(record.num));
        if (!paths.insert(record.relPath).second)
            return Refuse("duplicate folder : " + record.folder);
        m_document.files.push_back(std::move(record));
    }
    return true;
}

} // namespace LibVex
