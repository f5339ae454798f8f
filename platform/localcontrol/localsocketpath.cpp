#include "localsocketpath.h"

#include "platform/os/runtimepath.h"

QString localSocketPath(const QString& name)
{
    return runtimePath(name);
}
