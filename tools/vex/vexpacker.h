#pragma once

#include <QString>

namespace vextools {

// Builds one version of a game for the patch API from a folder of its files:
//   <output>/<service>/<version>/meta.json          the meta document
//   <output>/<service>/<version>/meta.json.sig      its signature, when a signing key is given
//   <output>/<service>/<file_ver>/<folder>.gz       each new or changed file, gzip
//   <output>/<service>/<file_ver>/<folder>.xd       its diff against the previous version
//   <output>/<service>/versions.json                {"list": ["1", "2", ...]}
// Files unchanged since the previous version keep their record (and "file_ver").
class VexPacker
{
public:
    struct Options
    {
        QString input;          // the version's game files
        QString output;         // the patch folder served under the download base
        int service = 0;
        QString version;
        QString previousVersion; // empty: a first version
        QString previousInput;   // the previous version's files, for diffs; empty: no diffs
        QString serviceName;
        QString execution;
        int gzipLevel = 6;
        int diffLevel = 19;
        int threads = 0;         // 0: one per processor
        QString signingKey;      // PEM Ed25519 private key: meta.json gets its signature meta.json.sig
    };

    static bool pack(const Options& options, QString* error = nullptr);
};

} // namespace vextools
