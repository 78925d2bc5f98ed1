#include "cal.h"
#include "case_math.h"

namespace calculate {

using namespace casemath;

std::string Cal::pf1()
{
    return "Cal. by case pf1";
}

std::string Cal::pf10()
{
    return "Cal. by case pf10";
}

std::string Cal::pf100()
{
    return "Cal. by case pf100";
}

}  // namespace calculate
