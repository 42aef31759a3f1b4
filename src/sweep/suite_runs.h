#pragma once

#include <cstdint>

#include "problems/cec2006.h"
#include "sweep/run.h"

// The run of each problem of the suite is compiled in a file of its own (suite_run.cpp.in),
// not wherever it is called: in one file, the 24 runs exhaust the compiler's inlining budget,
// and a g01 run then executed a fifth more instructions.
namespace hybrid {

extern template RunOutcome performRun<cec2006::G01>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G02>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G03>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G04>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G05>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G06>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G07>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G08>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G09>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G10>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G11>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G12>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G13>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G14>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G15>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G16>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G17>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G18>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G19>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G20>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G21>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G22>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G23>(int, int, std::int64_t, bool);
extern template RunOutcome performRun<cec2006::G24>(int, int, std::int64_t, bool);

}  // namespace hybrid
