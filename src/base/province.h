// Canada's provinces and territories, by their two-letter codes.
#pragma once

#include "base/record.h"

namespace quorin {

enum class Province { AB, BC, MB, NB, NL, NS, NT, NU, ON, PE, QC, SK, YT };
QUORIN_ENUM(Province, AB, BC, MB, NB, NL, NS, NT, NU, ON, PE, QC, SK, YT)

} // namespace quorin
