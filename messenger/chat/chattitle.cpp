#include "chattitle.h"

QString ChatTitle::peopleSuffix(int people)
{
    return people == 1 ? tr(" (1 person)") : tr(" (%1 people)").arg(people);
}
