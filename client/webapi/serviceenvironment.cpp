#include "serviceenvironment.h"

#include "environment.h"

namespace {

ServiceEnvironment& table()
{
    static ServiceEnvironment environment;
    return environment;
}

} // namespace

const ServiceEnvironment& serviceEnvironment()
{
    return table();
}

void installServiceEnvironment(const ServiceEnvironment& environment)
{
    table() = environment;
}
