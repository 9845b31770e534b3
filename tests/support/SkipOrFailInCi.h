#pragma once
// A test that cannot run here (no EGL, no comma-decimal locale, a seam not
// yet wired) skips on a developer's machine but fails in CI (CI=true), where
// the set-up promises everything it needs: a quiet skip there would be a
// green run that tested nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace heist::testing {

inline bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && (std::string_view(ci) == "true" || std::string_view(ci) == "1");
}

} // namespace heist::testing

// `reason` may be a chain streamed into the message: "no EGL: " << error.
#define HEIST_SKIP_OR_FAIL_IN_CI(reason)                                                                     \
    do {                                                                                                     \
        if (::heist::testing::InCi())                                                                        \
            GTEST_FAIL() << reason << " (CI=true: a skip fails)";                                            \
        else                                                                                                 \
            GTEST_SKIP() << reason;                                                                          \
    } while (0)
