#include "callback.h"

namespace HV::Voice {

Callback::~Callback() = default;

} // namespace HV::Voice
