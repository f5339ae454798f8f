#pragma once

#include <string>

namespace LibVex {

// The updater's trust in what it downloads: a meta document counts only with a valid Ed25519
// signature of its exact bytes under the update key, fetched from the document's address with
// ".sig" appended to its path; a QA marker of a release build counts only when it holds the
// signature of the QA grant.
class MetaSignature
{
public:
    // address with ".sig" appended to its path (before any query).
    static std::string SignatureAddress(const std::string& metaAddress);
    static bool Verify(const std::string& document, const std::string& signature);
    // True when the QA marker at path switches this build to QA versions.
    static bool QaHonoured(const std::string& markerPath, bool releaseBuild);
};

} // namespace LibVex
