#pragma once

#include "testplatform/service.h"

namespace testplatform {

// The memo API over "memos.json" with read flags in the state overlay: counts, pages, read
// one, read all of some kinds. Each request carries one field "value" holding a JSON object.
// Recorded on the channel "memo".
class MemoService : public Service
{
public:
    void install(httplib::Server& server, TestPlatform& platform) override;
};

} // namespace testplatform
