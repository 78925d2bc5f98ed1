#pragma once

// The beam analysis engine: everything a caller uses.
#include "cal.h"
#include "catalogue.h"
#include "conditions.h"
#include "diagnostics.h"
#include "mathops.h"
#include "number.h"
#include "results.h"
#include "value.h"
