// libFuzzer target: parse, dump, parse. Not part of the unit tests (its
// corpus replay is, in JsonTest.cpp). Build and run, from the repo root:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
//     tests/engine/extras/JsonFuzzTarget.cc engine/extras/Json.cpp engine/extras/JsonValue.cpp \
//     engine/log/Log.cpp -lspdlog -lfmt -o /tmp/json_fuzz && /tmp/json_fuzz -max_total_time=60
#include "tests/engine/extras/JsonRoundTrip.h"

#include "engine/log/Log.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::Log::SetLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    if (!heist::testing::JsonRoundTripHolds(std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    return 0;
}
