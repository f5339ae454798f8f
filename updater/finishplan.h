#pragma once

#include <QString>

#include <optional>

// What the end of an update does with the worker's result (see PatchThread): the version to
// record, the failure to show, and whether the client starts or the updater restarts itself.
//
// A failure the worker names (network, update failure) keeps the client from starting, so an
// offline client and the updater never hand over to each other in a loop. Any other failure
// is shown too; the client then still starts, but only once: when the run before also failed
// that way (the registry remembers it), the member closes the message and nothing restarts.
// A run refused because another updater is at work on the folder shows and starts nothing:
// that updater finishes the update and starts the client.
struct FinishPlan
{
    enum class Message { None, NetworkError, PublicationRefused, DiskFull, UpdateError };

    std::optional<int> recordVersion;
    Message message = Message::None;
    bool startClient = false;
    bool restartSelf = false;
    // Whether the failure mark is set or cleared afterwards (unchanged when empty).
    std::optional<bool> markFailure;

    static FinishPlan forResult(int result, bool failedBefore);
};
