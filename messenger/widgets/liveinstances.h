#pragma once

#include <algorithm>
#include <vector>

// The objects of one class that exist now, oldest first: a class adds each object when it is
// built and removes it when it is destroyed. The list itself is a static of the library,
// empty at load and gone at unload. GUI thread only.
template <class T>
class LiveInstances
{
public:
    static const std::vector<T*>& all() { return s_live; }
    static void add(T* object) { s_live.push_back(object); }
    static void remove(T* object) { s_live.erase(std::remove(s_live.begin(), s_live.end(), object), s_live.end()); }

private:
    inline static std::vector<T*> s_live;
};
