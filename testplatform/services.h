#pragma once

#include "testplatform/service.h"

#include <memory>
#include <vector>

namespace testplatform {

// The single list of installed service families (services.cpp).
std::vector<std::unique_ptr<Service>> createServices();

} // namespace testplatform
