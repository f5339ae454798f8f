#include "vexpacker.h"

#include "platform/vexcore/ed25519.h"
#include "platform/vexcore/sha256.h"
#include "platform/vexcore/vexfacade.h"
#include "vex/zlibinterface.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace vextools {

namespace {

struct Entry
{
    std::string rel;
    bool dir = false;
    int64_t size = 0;
    std::string hash;
    QJsonObject record;
};

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool writeJson(const QString& path, const QJsonObject& object)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) > 0;
}

QString text(int64_t value) { return QString::number(value); }

// The file's permission bits as the meta document carries them ("755", "644"): a program an
// update adds arrives runnable. Readers of older documents see no mode and keep their rule.
QString modeOf(const std::string& path)
{
    std::error_code error;
    const auto permissions = fs::status(path, error).permissions();
    const unsigned bits = error ? 0644u : static_cast<unsigned>(permissions) & 0755u;
    return QString::number(bits, 8);
}

std::vector<Entry> listFiles(const fs::path& root)
{
    std::vector<Entry> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        Entry entry;
        entry.rel = fs::relative(it->path(), root).generic_string();
        entry.dir = it->is_directory();
        if (!entry.dir && !it->is_regular_file())
            continue;
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.rel < b.rel; });
    return entries;
}

} // namespace

bool VexPacker::pack(const Options& o, QString* error)
{
    const fs::path input = o.input.toStdString();
    if (!fs::is_directory(input))
        return fail(error, "no input folder: " + o.input);
    const fs::path serviceDir = fs::path(o.output.toStdString()) / std::to_string(o.service);
    const std::string version = o.version.toStdString();

    std::map<std::string, QJsonObject> previous;
    if (!o.previousVersion.isEmpty()) {
        const QJsonObject meta = readJson(QString::fromStdString(
            (serviceDir / o.previousVersion.toStdString() / "meta.json").string()));
        for (const QJsonValue& value : meta.value("files").toArray()) {
            const QJsonObject record = value.toObject();
            previous[record.value("folder").toString().toStdString()] = record;
        }
    }

    std::vector<Entry> entries = listFiles(input);
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex errorMutex;
    QString firstError;
    const auto work = [&] {
        LibVex::ZlibInterface zlib;
        for (size_t i = next++; i < entries.size() && ok; i = next++) {
            Entry& e = entries[i];
            const std::string folder = "/" + e.rel + (e.dir ? "/" : "");
            QJsonObject r;
            r["num"] = text(static_cast<int64_t>(i));
            r["index"] = text(static_cast<int64_t>(i));
            r["folder"] = QString::fromStdString(folder);
            if (e.dir) {
                r["type"] = "D";
                e.record = r;
                continue;
            }
            const std::string source = (input / e.rel).string();
            e.hash = VexCore::Sha256::ofFile(source, &e.size);
            const auto old = previous.find(folder);
            if (old != previous.end() && old->second.value("ori_hex").toString().toStdString() == e.hash) {
                QJsonObject kept = old->second;
                kept["num"] = r["num"];
                kept["index"] = r["index"];
                kept["mode"] = modeOf(source);
                if (kept.value("type").toString() == "X") {
                    kept["type"] = "F"; // unchanged here: no diff of this version applies
                    kept["zip"] = "gz";
                    kept.remove("xd_size");
                }
                e.record = kept;
                continue;
            }
            const fs::path payloadBase = serviceDir / version / e.rel;
            fs::create_directories(payloadBase.parent_path());
            const std::string gz = payloadBase.string() + ".gz";
            if (zlib.Deflate(source, gz, o.gzipLevel) != 0) {
                ok = false;
                std::lock_guard<std::mutex> lock(errorMutex);
                firstError = QString::fromStdString("cannot compress " + source);
                continue;
            }
            int64_t gzSize = 0;
            const std::string gzHash = VexCore::Sha256::ofFile(gz, &gzSize);
            r["type"] = "F";
            r["zip"] = "gz";
            r["file_ver"] = o.version;
            r["ori_size"] = text(e.size);
            r["zip_size"] = text(gzSize);
            r["ori_hex"] = QString::fromStdString(e.hash);
            r["zip_hex"] = QString::fromStdString(gzHash);
            r["que_type"] = "0";
            r["retry_count"] = "0";
            r["current_download_size"] = "0";
            r["mode"] = modeOf(source);
            const fs::path base = fs::path(o.previousInput.toStdString()) / e.rel;
            if (!o.previousInput.isEmpty() && old != previous.end() && fs::is_regular_file(base)) {
                const std::string xd = payloadBase.string() + ".xd";
                if (VexCore::VexFacade::Encode(base.string(), source, xd, o.diffLevel)) {
                    r["type"] = "X";
                    r["zip"] = "xd";
                    r["xd_size"] = text(static_cast<int64_t>(fs::file_size(xd)));
                }
            }
            e.record = r;
        }
    };
    const int threads = o.threads > 0 ? o.threads : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (std::thread& t : pool)
        t.join();
    if (!ok)
        return fail(error, firstError);

    QJsonArray files;
    int64_t extract = 0;
    int64_t packed = 0;
    for (const Entry& e : entries) {
        files.append(e.record);
        extract += e.record.value("ori_size").toString().toLongLong();
        packed += e.record.value("zip_size").toString().toLongLong();
    }
    QJsonObject meta;
    meta["service_code"] = QString::number(o.service);
    meta["service_name"] = o.serviceName;
    meta["version_no"] = o.version;
    meta["root_folder"] = "";
    meta["execution"] = o.execution;
    meta["extract_size"] = text(extract);
    meta["packed_size"] = text(packed);
    meta["files"] = files;
    const std::string metaPath = (serviceDir / version / "meta.json").string();
    if (!writeJson(QString::fromStdString(metaPath), meta))
        return fail(error, "cannot write the meta document");
    if (!o.signingKey.isEmpty()
        && !VexCore::Ed25519::signFile(VexCore::Ed25519::readPem(o.signingKey.toStdString()), metaPath))
        return fail(error, "cannot sign the meta document with " + o.signingKey);

    const QString listPath = QString::fromStdString((serviceDir / "versions.json").string());
    QJsonObject list = readJson(listPath);
    QJsonArray versions = list.value("list").toArray();
    if (!versions.contains(o.version))
        versions.append(o.version);
    list["list"] = versions;
    if (!writeJson(listPath, list))
        return fail(error, "cannot write the version list");
    return true;
}

} // namespace vextools
