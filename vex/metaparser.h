#pragma once

#include "vex/filerecord.h"
#include "vex/jsonbase.h"

#include <string>

namespace LibVex {

// Reader of a version's meta document: its information texts and the "files" array. Every
// record is checked before any work starts: a bad kind, size or hash, a duplicate, or a
// "folder" that would leave the install root refuses the whole document.
class MetaParser : public common::JsonBase
{
public:
    const MetaDocument& Document() const { return m_document; }
    MetaDocument& Document() { return m_document; }
    const std::string& Refusal() const { return m_refusal; }

protected:
    bool OnParse(const boost::property_tree::ptree& tree) override;

private:
    bool ReadRecord(const boost::property_tree::ptree& item, FileRecord& record);
    bool ReadMode(const boost::property_tree::ptree& item, FileRecord& record);
    bool Refuse(const std::string& why);

    MetaDocument m_document;
    std::string m_refusal;
};

} // namespace LibVex
