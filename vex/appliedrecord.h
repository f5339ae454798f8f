#pragma once

#include <cstdint>
#include <string>

namespace LibVex {

// The signed meta document of the last version swapped into the client folder, kept inside
// it as "__applied_meta": the base64 signature on the first line, the document's exact bytes
// after it. It is swapped in with the version's files (and undone with them), so it proves
// which version the folder holds without trusting the caller's record or the patch API's
// unsigned answer: no version below it is ever installed.
class AppliedRecord
{
public:
    static constexpr const char* kFileName = "__applied_meta";

    // The version the record in root proves; 0 when there is none or it does not verify.
    static int64_t Version(const std::string& root);
    // Writes the record of document and its signature to path, synced.
    static bool Write(const std::string& path, const std::string& document, const std::string& signature);
};

} // namespace LibVex
