#pragma once

// The messenger's singletons (CSingleton) in the order of their first use. They go last-first:
// all of them when the application is about to quit, while it still exists; what is made after
// that, or where no application ran, at the library's end. The chat manager made at load goes
// after them (it empties this list first). A singleton asked for while the list is being
// destroyed is not made again.
class SingletonRegistry
{
public:
    using Destroy = void (*)();

    // A singleton just made; the first one while an application exists ties the list to it.
    static void enlist(Destroy destroy);
    // A singleton ended on its own leaves the list.
    static void remove(Destroy destroy);
    // Destroys every singleton listed, the last made first.
    static void destroyAll();
    // While destroyAll runs: no singleton is made.
    static bool closing();
};
