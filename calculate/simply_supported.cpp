#include "cal.h"
#include "case_math.h"

namespace calculate {

using namespace casemath;

std::string Cal::pp1()
{
    return "Cal. by case pp1";
}

std::string Cal::pp10()
{
    return "Cal. by case pp10";
}

std::string Cal::pp100()
{
    return "Cal. by case pp100";
}

}  // namespace calculate
