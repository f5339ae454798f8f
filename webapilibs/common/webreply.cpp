#include "webreply.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>
#include <climits>
#include <cstdint>

namespace webapi {
namespace {

bool parseObject(const char* text, rapidjson::Document& document)
{
    if (!text)
        return false;
    document.Parse(text);
    return !document.HasParseError() && document.IsObject();
}

std::string numberText(const rapidjson::Value& value)
{
    if (value.IsInt64())
        return std::to_string(value.GetInt64());
    if (value.IsUint64())
        return std::to_string(value.GetUint64());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

} // namespace

int WebReply::CheckResponse(const char* text, std::string* message)
{
    rapidjson::Document document;
    if (!parseObject(text, document) || !document.HasMember("result") || !document.HasMember("message"))
        return -1;
    if (message)
        *message = GetMemberText(document, "message");
    return leadingInt(GetMemberText(document, "result"));
}

int WebReply::CheckAnswer(const char* text, std::string* message)
{
    rapidjson::Document document;
    if (!parseObject(text, document))
        return -1;
    const bool hasResult = document.HasMember("result");
    if (!hasResult && !document.HasMember("status"))
        return -1;
    if (!document.HasMember("message"))
        return -1;
    const std::string code = GetMemberText(document, hasResult ? "result" : "status");
    if (message)
        *message = GetMemberText(document, "message");
    return leadingInt(code);
}

std::string WebReply::GetMemberText(const rapidjson::Value& container, const char* name)
{
    if (!container.IsObject())
        return std::string();
    const auto member = container.FindMember(name);
    if (member == container.MemberEnd())
        return std::string();
    const rapidjson::Value& value = member->value;
    if (value.IsString())
        return std::string(value.GetString(), value.GetStringLength());
    if (value.IsNumber())
        return numberText(value);
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    return std::string();
}

bool WebReply::GetMemberBool(const rapidjson::Value& container, const char* name)
{
    if (!container.IsObject())
        return false;
    const auto member = container.FindMember(name);
    if (member == container.MemberEnd())
        return false;
    const rapidjson::Value& value = member->value;
    if (value.IsBool())
        return value.GetBool();
    return value.IsString() || value.IsNumber();
}

const rapidjson::Value* WebReply::present(const rapidjson::Value& container, const char* name)
{
    if (!container.IsObject())
        return nullptr;
    const auto member = container.FindMember(name);
    if (member == container.MemberEnd() || member->value.IsNull())
        return nullptr;
    return &member->value;
}

int WebReply::asInt32(const rapidjson::Value& value)
{
    if (value.IsInt())
        return value.GetInt();
    if (value.IsInt64())
        return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value.GetInt64())));
    if (value.IsUint64())
        return static_cast<int>(static_cast<uint32_t>(value.GetUint64()));
    if (!value.IsNumber())
        return 0;
    const double number = value.GetDouble();
    if (number >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (number <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(number);
}

int WebReply::leadingInt(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace webapi
