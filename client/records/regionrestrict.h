#pragma once

namespace HvType {

// The age, permission, parental-consent and verification rules a game launch asks about.
// These permissive answers hold wherever the member's country sets no rules of its own.
class RegionRestrict
{
public:
    virtual ~RegionRestrict() = default;

    virtual bool isAgeAtLeast(int years) const;
    virtual bool isAllowed() const;
    virtual bool needsParentalConsent() const;
    virtual bool needsPersonalVerification() const;
};

} // namespace HvType
