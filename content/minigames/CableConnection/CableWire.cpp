#include "content/minigames/CableConnection/CableWire.h"

#include <array>

namespace heist::content::cableconnection {

void CableWire::LateUpdate() {
    auto* anchor = _anchor.Get();
    auto* end = _end.Get();
    auto* line = _line.Get();
    if (!anchor || !end || !line) return;
    engine::Vector3 from = anchor->Position(), to = end->Position();
    // A slight sag halfway, so a wire reads as a cable and not a rod.
    engine::Vector3 mid = (from + to) * 0.5f + engine::Vector3(0, -0.15f, 0);
    std::array<engine::Vector3, 3> points{from, mid, to};
    line->SetPositions(points);
}

} // namespace heist::content::cableconnection
