#pragma once

#include "vex/lastliveinfoparser.h"

#include <string>

namespace LibVex {

// The updater's reader of the latest-version reply: as the base reader, and "qa_version"
// (in document order with "live_version", the later wins) makes the reply a QA version, whose
// meta document lies at the QA document base instead of "live_project_url".
class QaLiveInfoParser : public LastLiveInfoParser
{
public:
    explicit QaLiveInfoParser(std::string qaMetaBase) : m_qaMetaBase(std::move(qaMetaBase)) {}
    bool SawQaVersion() const { return m_qa; }

protected:
    bool OnParse(const boost::property_tree::ptree& tree) override;

private:
    std::string m_qaMetaBase;
    bool m_qa = false;
};

} // namespace LibVex
