#include "userkr.h"

#include <QDateTime>

namespace HvType {

QDate UserKr::birthDate() const
{
    return QDateTime::fromMSecsSinceEpoch(memberInfo().birth_dt).date();
}

bool UserKr::isAgeAtLeastOn(int years, const QDate& today) const
{
    return today >= birthDate().addYears(years);
}

bool UserKr::needsParentalConsentOn(const QDate& today) const
{
    if (isAgeAtLeastOn(kAgeOfMajority, today))
        return false;
    return !memberInfo().parent_verify;
}

bool UserKr::isAgeAtLeast(int years) const
{
    return isAgeAtLeastOn(years, QDate::currentDate());
}

bool UserKr::needsParentalConsent() const
{
    return needsParentalConsentOn(QDate::currentDate());
}

bool UserKr::needsPersonalVerification() const
{
    return true;
}

} // namespace HvType
