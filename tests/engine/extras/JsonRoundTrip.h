#pragma once
// The property the JSON fuzz target checks, shared with the unit test that
// replays a fixed corpus: parsing never throws, and whatever parses dumps
// to text that parses back to the same dump.
#include "engine/extras/Json.h"

#include <string_view>

namespace heist::testing {

inline bool JsonRoundTripHolds(std::string_view input) {
    auto first = engine::Json::Parse(input, "fuzz");
    if (!first) return true;
    std::string dumped = first->ToJsonText();
    auto second = engine::Json::Parse(dumped, "fuzz-redump");
    return second.has_value() && second->ToJsonText() == dumped;
}

} // namespace heist::testing
