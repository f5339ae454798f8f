#include "infomanager.h"

#include "vexlog.h"

namespace LibVex {

namespace {

const char* stateName(int state)
{
    static const char* const names[] = {
        "ready", "start", "pause", "liveVersionInfoRequested", "liveVersionInfoReceived",
        "liveMetaRequested", "liveMetaReceived", "patchListInfoRequested", "patchListInfoReceived",
        "patchMetaRequested", "patchMetaRecieved", "unzipComplete", "failCycle", "downloadReady",
        "downloading", "downloadEnd", "exceptionStart", "exceptionDownloading", "exceptionEnd",
        "finalCheckStart", "finalCheckEnd", "alreadyPatch", "complete"};
    return state >= 0 && state <= 22 ? names[state] : "unknown";
}

} // namespace

InfoManager::InfoManager(CallbackDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

void InfoManager::PostState(int state)
{
    auto event = std::make_unique<CallbackEvent>();
    event->kind = CallbackEvent::Kind::State;
    event->code = state;
    m_dispatcher.Post(std::move(event));
}

void InfoManager::SetState(downloadState state)
{
    m_state.store(state);
    m_beforePause.store(-1);
    VexLog::Info("LibVex::InfoManager::SetState", "[STATE] %d : %s", static_cast<int>(state), stateName(state));
    PostState(state);
}

void InfoManager::SetExceptionState(downloadState state)
{
    m_exceptionState.store(state);
    VexLog::Info("LibVex::InfoManager::SetExceptionState", "[STATE_EXCEPTTION] %d : %s", static_cast<int>(state),
                 stateName(state));
    PostState(state);
}

void InfoManager::PostCompleted()
{
    m_state.store(22);
    VexLog::Info("LibVex::InfoManager::SetState", "[STATE] %d : %s", 22, stateName(22));
    PostState(22);
}

void InfoManager::ShowPause()
{
    int expected = -1;
    if (m_beforePause.compare_exchange_strong(expected, m_state.load())) {
        VexLog::Info("LibVex::InfoManager::SetState", "[STATE] %d : %s", static_cast<int>(pause), stateName(pause));
        PostState(pause);
    }
}

void InfoManager::ShowResume()
{
    const int before = m_beforePause.exchange(-1);
    if (before >= 0) {
        VexLog::Info("LibVex::InfoManager::SetState", "[STATE] %d : %s", before, stateName(before));
        PostState(before);
    }
}

void InfoManager::PostError(errorCode code, const std::string& text)
{
    AddError(std::to_string(static_cast<int>(code)) + " : " + text);
    auto event = std::make_unique<CallbackEvent>();
    event->kind = CallbackEvent::Kind::Error;
    event->code = code;
    event->text = text;
    m_dispatcher.Post(std::move(event));
}

void InfoManager::AddError(const std::string& text)
{
#ifdef VEX_UPDATER_BUILD
    (void)text; // the updater build keeps no error list
    return;
#endif
    std::lock_guard<std::mutex> lock(m_errorMutex);
    // A run with thousands of broken files must not grow without bound.
    if (m_errors.size() < 4096)
        m_errors.push_back(text);
}

void InfoManager::ClearErrors()
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    m_errors.clear();
}

errorListInfo InfoManager::ErrorList()
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    m_handedOut = m_errors;
    m_handedOutPointers.clear();
    for (std::string& text : m_handedOut)
        m_handedOutPointers.push_back(text.data());
    errorListInfo list;
    list.error_list = m_handedOutPointers.empty() ? nullptr : m_handedOutPointers.data();
    list.count = static_cast<int>(m_handedOutPointers.size());
    return list;
}

void InfoManager::ResetProgress(int64_t jobSize, int64_t dataSize)
{
    m_jobSize.store(jobSize);
    m_dataSize.store(dataSize);
    m_done.store(0);
}

void InfoManager::AddDownloaded(int64_t bytes, bool report)
{
    // Counted and posted under one lock: two workers finishing at once must not report their
    // totals in the other order, or the caller's progress would step back.
    std::lock_guard<std::mutex> lock(m_progressMutex);
    const int64_t done = m_done.fetch_add(bytes) + bytes;
    if (!report)
        return;
    auto event = std::make_unique<CallbackEvent>();
    event->kind = CallbackEvent::Kind::Download;
    event->a = m_jobSize.load();
    event->b = done;
    event->c = m_jobSize.load();
    m_dispatcher.Post(std::move(event));
}

void InfoManager::PostCheckProgress(int64_t total, int64_t done)
{
    auto event = std::make_unique<CallbackEvent>();
    event->kind = CallbackEvent::Kind::Complete;
    event->a = total;
    event->b = done;
    m_dispatcher.Post(std::move(event));
}

void InfoManager::PostMetaData(bool ok, const std::string& address, int files)
{
    auto event = std::make_unique<CallbackEvent>();
    event->kind = CallbackEvent::Kind::MetaData;
    event->ok = ok;
    event->text = address;
    event->code = files;
    m_dispatcher.Post(std::move(event));
}

void InfoManager::PostUnzipResult(bool ok, const std::string& folder, int code, int64_t original, int64_t packed)
{
    auto event = std::make_unique<CallbackEvent>();
    event->kind = CallbackEvent::Kind::Unzip;
    event->ok = ok;
    event->text = folder;
    event->code = code;
    event->a = original;
    event->b = packed;
    m_dispatcher.Post(std::move(event));
}

void InfoManager::PostDiffResult(bool ok, const std::string& folder, int code)
{
    auto event = std::make_unique<CallbackEvent>();
    event->kind = CallbackEvent::Kind::Diff;
    event->ok = ok;
    event->text = folder;
    event->code = code;
    m_dispatcher.Post(std::move(event));
}

} // namespace LibVex
