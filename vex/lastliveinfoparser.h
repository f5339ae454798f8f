#pragma once

#include "vex/jsonbase.h"

#include <string>

namespace LibVex {

// Reader of the latest-version reply {"result", "message", "value"}: "message" must be "OK",
// "result" "0", and "value" must name a decimal "live_version" and a meta address.
class LastLiveInfoParser : public common::JsonBase
{
public:
    std::string pid;
    std::string serviceCode;
    std::string liveVersion;
    std::string metaAddress; // "live_project_url" with a tick appended against caches

protected:
    bool OnParse(const boost::property_tree::ptree& tree) override;
};

// Shared by the patch API readers: {"result": "0", "message": "OK", ...}.
bool IsOkReply(const boost::property_tree::ptree& tree);
bool IsDecimal(const std::string& text);
// address + "?" (or "&" when it has a query already) + tick.
std::string WithTick(const std::string& address);

} // namespace LibVex
