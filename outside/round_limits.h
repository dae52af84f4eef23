#pragma once
// How long a bout whose length the user sets (in a competition, a setting, a file or an option)
// may be scheduled: 3 to 15 rounds, as the rules screen offers. The engine itself fights any
// length from 1.

#include "outside/basic_types.h"

namespace korvell {

inline constexpr int kMinRounds = 3;

}  // namespace korvell
