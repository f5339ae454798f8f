#include "packresources.h"

#include "css.h"

#include "messenger/core/pakreader.h"

#include <QResource>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr quint16 kDirectoryFlag = 0x02;
constexpr quint16 kAnyCountry = 0;
constexpr quint16 kLanguageC = 1;
constexpr int kNodeSize = 14;

// The hash Qt's resource lookup sorts siblings by.
quint32 nameHash(const QString& name)
{
    quint32 h = 0;
    for (const QChar c : name) {
        h = (h << 4) + c.unicode();
        h ^= (h & 0xf0000000) >> 23;
        h &= 0x0fffffff;
    }
    return h;
}

struct Node
{
    QString name;
    const QByteArray* data = nullptr;  // null for a folder
    std::map<QString, std::unique_ptr<Node>> children;
    int index = 0;
};

void putBE32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void putBE16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

std::vector<Node*> sortedChildren(const Node& node)
{
    std::vector<Node*> children;
    for (const auto& entry : node.children)
        children.push_back(entry.second.get());
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return nameHash(a->name) < nameHash(b->name); });
    return children;
}

} // namespace

QByteArray PackResources::buildTree(const QMap<QString, QByteArray>& files)
{
    Node root;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        Node* at = &root;
        const QStringList parts = it.key().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            auto& child = at->children[part];
            if (!child) {
                child = std::make_unique<Node>();
                child->name = part;
            }
            at = child.get();
        }
        at->data = &it.value();
    }

    // Breadth first, so the children of every folder lie side by side, in hash order.
    std::vector<Node*> order{&root};
    for (size_t i = 0; i < order.size(); ++i) {
        for (Node* child : sortedChildren(*order[i]))
            order.push_back(child);
    }
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->index = int(i);

    // Sized up front: the tree lives for the rest of the run, so no slack of a growing buffer
    // should stay with it.
    int nameBytes = 0;
    int payloadBytes = 0;
    for (const Node* node : order) {
        nameBytes += 6 + 2 * node->name.size();
        if (node->data)
            payloadBytes += 4 + node->data->size();
    }
    QByteArray names;
    QByteArray payloads;
    QByteArray tree;
    names.reserve(nameBytes);
    payloads.reserve(payloadBytes);
    tree.reserve(int(order.size()) * kNodeSize);
    std::map<const Node*, quint32> nameOffset;
    std::map<const Node*, quint32> dataOffset;
    for (const Node* node : order) {
        nameOffset[node] = quint32(names.size());
        putBE16(names, quint16(node->name.size()));
        putBE32(names, nameHash(node->name));
        for (const QChar c : node->name)
            putBE16(names, c.unicode());
        if (node->data) {
            dataOffset[node] = quint32(payloads.size());
            putBE32(payloads, quint32(node->data->size()));
            payloads.append(*node->data);
        }
    }
    for (const Node* node : order) {
        putBE32(tree, nameOffset[node]);
        if (node->data) {
            putBE16(tree, 0);
            putBE16(tree, kAnyCountry);
            putBE16(tree, kLanguageC);
            putBE32(tree, dataOffset[node]);
        } else {
            const std::vector<Node*> children = sortedChildren(*node);
            putBE16(tree, kDirectoryFlag);
            putBE32(tree, quint32(children.size()));
            putBE32(tree, children.empty() ? 0 : quint32(children.front()->index));
        }
    }
    Q_ASSERT(tree.size() == int(order.size()) * kNodeSize);

    constexpr int kHeader = 20;
    QByteArray out;
    out.reserve(kHeader + tree.size() + payloads.size() + names.size());
    out.append("qres", 4);
    putBE32(out, 1);
    putBE32(out, quint32(kHeader));
    putBE32(out, quint32(kHeader + tree.size()));
    putBE32(out, quint32(kHeader + tree.size() + payloads.size()));
    out += tree;
    out += payloads;
    out += names;
    return out;
}

bool PackResources::install()
{
    static QByteArray registered;  // Qt reads the registered tree in place for the process's life
    static bool done = false;
    static bool ok = false;
    PakReader* pack = PakReader::Instance();
    if (!pack->isLoaded())
        return false;
    if (HV::MessengerUI::CSS::exists())
        HV::MessengerUI::CSS::Instance()->loadFromPack();
    if (done)
        return ok;
    done = true;
    // The tree is where the pictures are read from from now on; the pack keeps the rest.
    QMap<QString, QByteArray> pictures;
    for (const QString& name : pack->fileNames()) {
        if (name.startsWith(QLatin1String("img/")) || name.startsWith(QLatin1String("icon/")))
            pictures.insert(name, pack->takeFile(name));
    }
    if (pictures.isEmpty())
        return false;
    registered = buildTree(pictures);
    ok = QResource::registerResource(reinterpret_cast<const uchar*>(registered.constData()));
    return ok;
}
