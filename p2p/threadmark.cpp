#include "threadmark.h"

namespace HV {
namespace P2P {

namespace {

thread_local const void* t_owner = nullptr;
thread_local bool t_released = false;

} // namespace

void ThreadMark::Set(const void* owner)
{
    t_owner = owner;
    t_released = false;
}

bool ThreadMark::IsOwnedBy(const void* owner)
{
    return owner && t_owner == owner;
}

void ThreadMark::Release()
{
    t_released = true;
}

bool ThreadMark::Released()
{
    return t_released;
}

} // namespace P2P
} // namespace HV
