#include "cal.h"
#include "case_math.h"

namespace calculate {

using namespace casemath;

std::string Cal::ff1()
{
    return "Cal. by case ff1";
}

std::string Cal::ff10()
{
    return "Cal. by case ff10";
}

std::string Cal::ff100()
{
    return "Cal. by case ff100";
}

}  // namespace calculate
