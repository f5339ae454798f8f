#pragma once

#include "vex/mediator.h"
#include "vex/swapjournal.h"
#include "vex/updater/stagingarea.h"

#include <string>

namespace LibVex {

// One run of the updater build, on the version thread: the client folder is brought to the
// latest (or, on a QA machine, the QA) version as one change. Every file is downloaded whole,
// checked against its size and SHA-256 and staged in the work folder; only then are all of them
// swapped in under a journal. A failed retry pass, a failed swap, a failed final check or a
// stop undoes the swap; an installed version above the latest one is left alone.
class UpdaterFlow
{
public:
    explicit UpdaterFlow(Mediator& mediator);
    Mediator::Outcome Run();

private:
    Mediator::Outcome Patch(const std::string& installed);
    Mediator::Outcome Apply(const std::string& version, const MetaParser& meta);
    Mediator::Outcome Undone(errorCode code, const std::string& text);
    void EndRun();
    bool SecureBases();
    void ForgetEarlierJournals();

    Mediator& m;
    StagingArea m_staging;
    SwapJournal m_journal;
};

} // namespace LibVex
