#pragma once

// The beam analysis engine: everything a caller uses.
#include "cal.h"
#include "conditions.h"
#include "mathops.h"
#include "results.h"
#include "value.h"
