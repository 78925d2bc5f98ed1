#pragma once

// The exact beam solution: everything a caller uses. Conventions in beam/model.h.
#include "beam/model.h"
#include "beam/polynomial.h"
#include "beam/solution.h"
