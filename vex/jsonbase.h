#pragma once

#include <boost/property_tree/ptree.hpp>

#include <string>

namespace common {

// A JSON document over a property tree, loaded from a file or a text and saved to a file.
// Readers derive from it and pick what they need in OnParse.
class JsonBase
{
public:
    virtual ~JsonBase();

    bool LoadFile(const std::string& path);
    bool LoadText(const std::string& text);
    // Replaces the file in one step (a temporary file renamed over it), so a crash never
    // leaves a half-written document; false when it cannot be written, and nothing changes.
    bool SaveFile(const std::string& path) const;

    boost::property_tree::ptree& Tree() { return m_tree; }
    const boost::property_tree::ptree& Tree() const { return m_tree; }

protected:
    virtual bool OnParse(const boost::property_tree::ptree& tree);

    boost::property_tree::ptree m_tree;
};

} // namespace common
