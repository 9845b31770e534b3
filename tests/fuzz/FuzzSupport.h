#pragma once
// What the fuzz targets share: a check that stops the run at a broken rule
// (the fuzzer keeps the input), and a log that stays quiet.
#include "engine/log/Log.h"

#include <cstdio>
#include <cstdlib>

#define HEIST_FUZZ_CHECK(cond)                                                                               \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: broken rule: %s\n", __FILE__, __LINE__, #cond);                     \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

namespace heist::fuzz {

// Only errors: the run script also closes the target's output (-close_fd_mask),
// the fuzzer keeps its own.
inline void QuietLog() {
    static bool done = [] {
        engine::Log::SetLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)done;
}

} // namespace heist::fuzz
