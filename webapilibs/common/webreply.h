#pragma once

#include <rapidjson/document.h>

#include <string>

namespace webapi {

// The reply envelope of the platform's web APIs and the lenient readers of its members. A
// member of an unexpected JSON type reads as empty or false instead of failing, because the
// services are not consistent about numbers versus numeric texts.
class WebReply
{
public:
    // -1 (message untouched) unless the text is a JSON object holding both "result" and
    // "message"; otherwise message = the "message" text and the code is the leading integer of
    // the "result" text.
    static int CheckResponse(const char* text, std::string* message);

    // As CheckResponse, but "status" stands in for a missing "result" ("result" wins when
    // both are there), as the messenger's web API answers.
    static int CheckAnswer(const char* text, std::string* message);

    // Missing (or the container is no object), null, object, array: empty; string: its text;
    // number: its decimal text; boolean: "true" or "false".
    static std::string GetMemberText(const rapidjson::Value& container, const char* name);
    // true, any string, any number: true; everything else false.
    static bool GetMemberBool(const rapidjson::Value& container, const char* name);

    // The member when present and not null, else nullptr.
    static const rapidjson::Value* present(const rapidjson::Value& container, const char* name);

    // A JSON number as a 32-bit signed integer: integers wrap like a 32-bit store, fractions
    // are dropped, values beyond the range are clamped. 0 for anything but a number.
    static int asInt32(const rapidjson::Value& value);

    // The leading decimal integer of a text by the rules of atoi: leading blanks and a sign
    // allowed, 0 when no digit leads; clamped to the int range instead of overflowing.
    static int leadingInt(const std::string& text);
};

} // namespace webapi
