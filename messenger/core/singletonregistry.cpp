#include "singletonregistry.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

// Plain flags, so that they still answer while the library's statics are being destroyed.
bool g_closing = false;
bool g_listMade = false;
bool g_listGone = false;

class List
{
public:
    List() { g_listMade = true; }
    ~List()
    {
        SingletonRegistry::destroyAll();  // the library's end
        g_listGone = true;
    }

    std::vector<SingletonRegistry::Destroy> entries;
    QPointer<QCoreApplication> tiedTo;
};

List& list()
{
    static List held;
    return held;
}

} // namespace

void SingletonRegistry::enlist(Destroy destroy)
{
    if (g_listGone)
        return;
    List& l = list();
    l.entries.push_back(destroy);
    QCoreApplication* const app = QCoreApplication::instance();
    if (app && l.tiedTo != app) {
        l.tiedTo = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { destroyAll(); });
    }
}

void SingletonRegistry::remove(Destroy destroy)
{
    if (!g_listMade || g_listGone)
        return;
    std::vector<Destroy>& entries = list().entries;
    entries.erase(std::remove(entries.begin(), entries.end(), destroy), entries.end());
}

void SingletonRegistry::destroyAll()
{
    if (!g_listMade || g_listGone || g_closing)
        return;
    g_closing = true;
    std::vector<Destroy>& entries = list().entries;
    while (!entries.empty()) {
        const Destroy last = entries.back();
        entries.pop_back();
        last();
    }
    g_closing = false;
}

bool SingletonRegistry::closing() { return g_closing; }
