/*
 * Serves rolls from an injected source if there is one, otherwise from a random stream built on
 * the first roll that needs it. Both live in one function-local state shared by all callers.
 */
#include "ads/AdRolls.h"

#include "engine/app/Host.h"
#include "engine/math/RandomStream.h"

#include <algorithm>
#include <optional>

namespace Tesselark::Quillgate::Development {
namespace {

// Its own id among the streams derived from the session seed.
constexpr std::uint32_t kAdRollStreamId = 0xAD5EED;

struct State {
    AdRolls::Source source;
    std::optional<engine::RandomStream> stream;
};

State& S() {
    static State state;
    return state;
}

} // namespace

int AdRolls::Roll() {
    State& s = S();
    // Returning here leaves the default stream untouched, so it later resumes where it stopped.
    if (s.source) return std::clamp(s.source(), 0, 99);
    if (!s.stream) s.stream = engine::RandomStream::Derived(engine::Host::Options().Seed, kAdRollStreamId);
    return s.stream->RangeInclusive(0, 99);
}

void AdRolls::SetSource(Source source) {
    S().source = std::move(source);
}

void AdRolls::ResetStaticState() {
    S() = State{};
}

} // namespace Tesselark::Quillgate::Development
