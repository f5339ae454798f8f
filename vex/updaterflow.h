#pragma once

#include "vex/mediator.h"
#include "vex/swapjournal.h"
#include "vex/updater/stagingarea.h"

#include <string>

namespace LibVex {

// One run of the updater build, on the version thread: the client folder is brought to the
// latest (or, on a QA machine, the QA) version as one change. Every file is downloaded whole,
// checked against its size and SHA-256 and staged in the work folder; only then are all of them
// swapped in under a journal, with the signed meta document as the folder's proof of its
// version. A failed retry pass, a failed swap, a failed final check or a stop undoes the swap;
// a folder whose version (the caller's or its proof's, the higher) is above the latest one is
// left alone.
class UpdaterFlow
{
public:
    explicit UpdaterFlow(Mediator& mediator);
    Mediator::Outcome Run();

private:
    Mediator::Outcome Patch(const std::string& installed, bool unclean);
    // onlyChecked: the folder was only looked at again for a caller that knows its version.
    Mediator::Outcome Apply(const std::string& version, const MetaParser& meta, bool onlyChecked);
    Mediator::Outcome Undone(errorCode code, const std::string& text);
    // A live meta document refused (50006) before anything of it is used.
    Mediator::Outcome Refused(const std::string& metaAddress, const std::string& why);
    // The engine's own record names version (what GetRegServiceCode returns).
    void RecordVersion(const std::string& version);
    void EndRun();
    bool SecureBases();
    void ForgetEarlierJournals();

    Mediator& m;
    StagingArea m_staging;
    SwapJournal m_journal;
};

} // namespace LibVex
