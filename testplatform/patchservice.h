#pragma once

#include "testplatform/service.h"

namespace testplatform {

// The patch API and the download server of the engine, from the fixture folder "patch/"
// (as vexpack writes it: "<service>/versions.json", "<service>/<version>/meta.json" and the
// payloads under "<service>/<file_ver>/"):
//   GET or POST /apiv1/get_live_version?service_code=&local_version=   channel "patch"
//   GET or POST /apiv1/get_version_list?service_code=&local_version=   channel "patch"
//   GET or POST /apiv1/get_qa_version?service_code=&local_version=     channel "patch"
//   GET /game/tovi_<service>/<service>_<version>.json[.sig]  a version's meta document (or its
//     signature) at the QA document base                              channel "download"
//   GET /game/<path>   a file of "patch/<path>", with Range             channel "download"
// Switches in the state overlay:
//   "patchLive": {"<service>": "<version>"}  the live version (default: the list's last)
//   "patchQa": {"<service>": "<version>"}    the QA version (default: the list's last)
//   "patchFaults": {"/<service>/<ver>/<file>.gz" or "*": {"kind": k, "times": n, ...}} where
//     k is "truncate" (only "bytes" bytes, Content-Length to match), "corrupt" (one byte
//     flipped), "cut" (the connection closes after "bytes" bytes), "stall" ("bytes" bytes,
//     then a pause of "ms"), or "status" (answers "status"); "times" counts down, absent = always.
//     The API's answers take faults under their own paths ("/apiv1/get_live_version", ...).
class PatchService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
