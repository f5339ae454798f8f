#pragma once

#include "vex/jsonbase.h"

#include <string>
#include <vector>

namespace LibVex {

// Reader of the version-list reply: {"result": "0", "message": "OK", "value": {"list":
// [{"version": "2", "meta_url": "..."}, ...]}}; kept in ascending version order.
class PatchListParser : public common::JsonBase
{
public:
    struct Entry
    {
        std::string version;
        std::string metaAddress;
    };
    std::vector<Entry> entries;

protected:
    bool OnParse(const boost::property_tree::ptree& tree) override;
};

} // namespace LibVex
