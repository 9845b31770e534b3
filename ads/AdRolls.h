#pragma once
// The rolls of the development ad layer: uniform integers from 0 to 99.
// They come from one class-wide source, so a test can fix them. The default
// source is a stream of its own derived from the session seed: rolling for
// a simulated ad never moves the game's own draws.
#include <functional>

namespace Tesselark::Quillgate::Development {

class AdRolls {
public:
    using Source = std::function<int()>;

    // A roll from 0 to 99; a source's value outside that range is clamped.
    static int Roll();
    // An empty source brings the default back.
    static void SetSource(Source source);
    // The default source, restarted from the session seed.
    static void ResetStaticState();
};

} // namespace Tesselark::Quillgate::Development
