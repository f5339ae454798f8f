#pragma once

#include <string>

namespace LibVex {

// What the updater build of the engine is told by its surroundings: the key that signs the
// platform's update documents, the address of QA version documents, and the fixed names of
// the updater's own files in the client folder.
class UpdaterSettings
{
public:
    // Added to the reported version number when a run queued the updater's own program.
    static constexpr int kSelfUpdateOffset = 151515;
    // The updater program and this library, relative to the client folder.
    static constexpr const char* kSelfProgram = "hvzu_auto.exe";
    static constexpr const char* kSelfLibrary = "LibAUVex.dll";
    // The marker file of a QA machine, directly in the client folder.
    static constexpr const char* kQaMarker = "qa_test_goodjob";
    // The text a QA marker of a release build carries the signature of (vexpack --qa-grant).
    static constexpr const char* kQaGrant = "qa_test_goodjob";

    // PEM of the public key that signs meta documents: the file named by LIBAUVEX_PUBLIC_KEY_FILE
    // when it is set (empty when that file cannot be read, so nothing verifies), else the
    // platform's release key.
    static std::string PublicKeyPem();
    // LIBAUVEX_QA_META_BASE when set, else the platform's QA document base; the address of a
    // QA version's meta document is this base + service + "/" + service + "_" + version + ".json".
    static std::string QaMetaBase();
    // True in release builds: there the QA marker switches only when it carries a valid grant.
    static bool ReleaseBuild();
    // True when relative (a checked path relative to the client folder) is the updater program.
    static bool IsSelfProgram(const std::string& relative);
};

} // namespace LibVex
