#include "services.h"

#include "echoservice.h"
#include "usagelogservice.h"

namespace testplatform {

// One line per service family. Keep it a plain list so that each engineer adds a line.
std::vector<std::unique_ptr<Service>> createServices()
{
    std::vector<std::unique_ptr<Service>> services;
    services.push_back(std::make_unique<EchoService>());
    services.push_back(std::make_unique<UsageLogService>());
    return services;
}

} // namespace testplatform
