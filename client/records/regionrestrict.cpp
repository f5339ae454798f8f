#include "regionrestrict.h"

namespace HvType {

bool RegionRestrict::isAgeAtLeast(int) const
{
    return true;
}

bool RegionRestrict::isAllowed() const
{
    return true;
}

bool RegionRestrict::needsParentalConsent() const
{
    return false;
}

bool RegionRestrict::needsPersonalVerification() const
{
    return false;
}

} // namespace HvType
