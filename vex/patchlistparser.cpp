#include "patchlistparser.h"

#include "filerecord.h"
#include "lastliveinfoparser.h"

#include <algorithm>

namespace LibVex {

bool PatchListParser::OnParse(const boost::property_tree::ptree& tree)
{
    entries.clear();
    if (!IsOkReply(tree))
        return false;
    const auto list = tree.get_child_optional("value.list");
    if (!list)
        return false;
    for (const auto& item : *list) {
        Entry entry;
        entry.version = item.second.get<std::string>("version", "");
        const std::string url = item.second.get<std::string>("meta_url", "");
        if (!IsDecimal(entry.version) || url.empty())
            return false;
        entry.metaAddress = WithTick(url);
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return VersionValue(a.version) < VersionValue(b.version);
    });
    return true;
}

} // namespace LibVex
