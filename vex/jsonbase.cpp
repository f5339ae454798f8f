#include "jsonbase.h"

#include <boost/property_tree/json_parser.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace common {

JsonBase::~JsonBase() = default;

bool JsonBase::OnParse(const boost::property_tree::ptree&) { return true; }

bool JsonBase::LoadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str());
}

bool JsonBase::LoadText(const std::string& text)
{
    boost::property_tree::ptree tree;
    try {
        std::istringstream in(text);
        boost::property_tree::read_json(in, tree);
    } catch (const std::exception&) {
        return false;
    }
    if (!OnParse(tree))
        return false;
    m_tree.swap(tree);
    return true;
}

bool JsonBase::SaveFile(const std::string& path) const
{
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        try {
            boost::property_tree::write_json(out, m_tree, true);
        } catch (const std::exception&) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace common
