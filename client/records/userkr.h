#pragma once

#include "userinfo.h"

#include <QDate>

namespace HvType {

// A member of the one country whose law sets the rules: age from the birth date, parental
// consent for minors, personal verification for everybody.
class UserKr : public UserInfo
{
public:
    bool isAgeAtLeast(int years) const override;
    bool needsParentalConsent() const override;
    bool needsPersonalVerification() const override;

    // The same rules on a given local date, so that birthdays can be checked on any day.
    bool isAgeAtLeastOn(int years, const QDate& today) const;
    bool needsParentalConsentOn(const QDate& today) const;

    static constexpr int kAgeOfMajority = 18;

private:
    QDate birthDate() const;
};

} // namespace HvType
