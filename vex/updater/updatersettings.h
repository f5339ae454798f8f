#pragma once

#include <string>

namespace LibVex {

// What the updater build of the engine is told by its surroundings: the key that signs the
// platform's update documents, the addresses of QA version documents and of the game download
// server, and the fixed names of the updater's own files in the client folder. Test builds
// take each of them from the environment when it is set; a release build only from its
// built-in values, since whatever controls the client's environment must not choose the code
// the updater installs.
class UpdaterSettings
{
public:
    // Added to the reported version number when a run queued the updater's own program.
    static constexpr int kSelfUpdateOffset = 151515;
    // The updater program and this library, relative to the client folder.
    static constexpr const char* kSelfProgram = "hvzu_auto.exe";
    static constexpr const char* kSelfProgramHere = "hvzu_auto"; // its file on this system
    static constexpr const char* kSelfLibrary = "LibAUVex.dll";
    // The marker file of a QA machine, directly in the client folder.
    static constexpr const char* kQaMarker = "qa_test_goodjob";
    // The text a QA marker of a release build carries the signature of (vexpack --qa-grant).
    static constexpr const char* kQaGrant = "qa_test_goodjob";
    // The service whose download base the updater build replaces by its built-in game base.
    static constexpr int kGameService = 11;

    // PEM of the public key that signs meta documents: the file named by LIBAUVEX_PUBLIC_KEY_FILE
    // when it is set and honoured (empty when that file cannot be read, so nothing verifies),
    // else the platform's release key.
    static std::string PublicKeyPem(bool release = ReleaseBuild());
    // LIBAUVEX_QA_META_BASE when set and honoured, else the platform's QA document base; the
    // address of a QA version's meta document is this base + service + "/" + service + "_" +
    // version + ".json".
    static std::string QaMetaBase(bool release = ReleaseBuild());
    // LIBAUVEX_GAME_DOWNLOAD_BASE when set and honoured, else the platform's game download base.
    static std::string GameDownloadBase(bool release = ReleaseBuild());
    // The caller's record as the engine takes it: for the game service the built-in game
    // download base replaces the caller's; every other record stays as it is.
    static void ApplyBuiltInBase(int serviceCode, char (&downloadUrl)[512], bool release = ReleaseBuild());
    // True when HVZU_CA_FILE may add a trusted authority (test builds only).
    static bool ExtraCaHonoured(bool release = ReleaseBuild()) { return !release; }
    // True in release builds: there the QA marker switches only when it carries a valid grant
    // and no setting comes from the environment.
    static bool ReleaseBuild();
    // True when relative (a checked path relative to the client folder) is the updater program.
    static bool IsSelfProgram(const std::string& relative);
    // True for the updater program under its Windows name or its name here: the copy kept of
    // it stays after a successful swap (it may be the running program), until the next start.
    static bool KeepsOldCopy(const std::string& relative);
};

} // namespace LibVex
