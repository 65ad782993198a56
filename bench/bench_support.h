// What the drawing benchmarks share besides the tests' support (a PC
// without a window that does not wait, the program fixture): the adapter a
// benchmark's argument picks.
#pragma once
#include <benchmark/benchmark.h>

#include "display/screen.h"
#include "support/headless_pc.h"

namespace tolvane::bench {

// Argument 0 runs on the CGA, 1 on the EGA.
inline AdapterKind adapterOf(const benchmark::State& state) {
    return state.range(0) ? AdapterKind::Ega : AdapterKind::Cga;
}

}  // namespace tolvane::bench
