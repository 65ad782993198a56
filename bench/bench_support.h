// What the drawing benchmarks share: a PC without a window that does not
// wait, and the adapter a benchmark's argument picks.
#pragma once
#include <benchmark/benchmark.h>

#include "display/screen.h"
#include "pc/options.h"

namespace tolvane::bench {

inline pc::Options headless() {
    pc::Options o;
    o.headless = true;
    o.fast = true;
    return o;
}

// Argument 0 runs on the CGA, 1 on the EGA.
inline AdapterKind adapterOf(const benchmark::State& state) {
    return state.range(0) ? AdapterKind::Ega : AdapterKind::Cga;
}

}  // namespace tolvane::bench
