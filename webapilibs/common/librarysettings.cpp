#include "librarysettings.h"

#include "platform/os/programfile.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <sstream>


namespace webapi {
namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// QSettings quotes values that hold special characters; undo that and its simple escapes.
std::string unquoted(const std::string& text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return text;
    std::string result;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\' && i + 2 < text.size())
            ++i;
        result += text[i];
    }
    return result;
}

std::string originOf(const std::string& address, std::string& rest)
{
    const auto schemeEnd = address.find("://");
    if (schemeEnd == std::string::npos)
        return std::string();
    const auto pathStart = address.find('/', schemeEnd + 3);
    rest = pathStart == std::string::npos ? std::string() : address.substr(pathStart);
    return address.substr(0, schemeEnd);
}

} // namespace

std::string LibrarySettings::programDir()
{
    return quarn::os::ProgramFile::folder();
}

std::string LibrarySettings::filePath()
{
    const char* overridePath = std::getenv("HVZU_SETTINGS_FILE");
    if (overridePath && *overridePath)
        return overridePath;
    // Without the program's folder the built-in values hold; a file in the current folder
    // could be anyone's.
    const std::string folder = programDir();
    return folder.empty() ? std::string() : folder + "/hvzu_settings.ini";
}

std::string LibrarySettings::readIni(const std::string& path, const std::string& group,
                                     const std::string& key, bool& found)
{
    found = false;
    std::ifstream in(path);
    std::string line;
    std::string current;
    while (std::getline(in, line)) {
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == ';' || text[0] == '#')
            continue;
        if (text.front() == '[' && text.back() == ']') {
            current = trimmed(text.substr(1, text.size() - 2));
            continue;
        }
        const auto equals = text.find('=');
        if (current != group || equals == std::string::npos || trimmed(text.substr(0, equals)) != key)
            continue;
        found = true;
        return unquoted(trimmed(text.substr(equals + 1)));
    }
    return std::string();
}

std::string LibrarySettings::value(const std::string& key, const std::string& fallback)
{
    bool found = false;
    const std::string text = readIni(filePath(), "webapi", key, found);
    return found ? text : fallback;
}

std::string LibrarySettings::address(const std::string& name, const std::string& builtIn)
{
    const char* envFile = std::getenv("HVZU_ENV_FILE");
    if (!envFile || !*envFile)
        return builtIn;
    std::ifstream in(envFile);
    std::stringstream content;
    content << in.rdbuf();
    rapidjson::Document document;
    document.Parse(content.str().c_str());
    if (document.HasParseError() || !document.IsObject())
        return builtIn;

    const auto fields = document.FindMember("fields");
    if (fields != document.MemberEnd() && fields->value.IsObject()) {
        const auto field = fields->value.FindMember(name.c_str());
        if (field != fields->value.MemberEnd() && field->value.IsString())
            return field->value.GetString();
    }
    std::string rest;
    const std::string scheme = originOf(builtIn, rest);
    const char* originKey = scheme == "https" ? "httpsOrigin" : scheme == "http" ? "httpOrigin" : nullptr;
    if (!originKey)
        return builtIn;
    const auto origin = document.FindMember(originKey);
    if (origin == document.MemberEnd() || !origin->value.IsString())
        return builtIn;
    std::string base = origin->value.GetString();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + rest;
}

} // namespace webapi
