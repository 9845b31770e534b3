/*
 * Holds the list rules the magnets share: when to pull, who joins, who is dropped and who is
 * pushed. Entries are references, so an item destroyed while listed reads as null and is cleared
 * out on the next walk.
 */
#include "minigames/CollectGarbage/PullList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "minigames/CollectGarbage/Collectibles.h"

#include <algorithm>

namespace CollectGarbage {

using engine::Vector3;

bool IsPullFrame() {
    // True on frames 0, 3, 6 and so on; several physics steps within one such frame all pull.
    return engine::Time::FrameCount() % PullFrameInterval == 0;
}

bool JoinsPullList(const Collectibles& item, const Vector3& magnetPosition, bool distanceRule) {
    if (!distanceRule) return true;
    // Strictly greater, matching the walk's <= test: an item at exactly 2 neither joins nor stays.
    return Vector3::Distance(item.GetTransform()->Position(), magnetPosition) > PullGap;
}

void RemoveFromPullList(PullList& list, const Collectibles* item) {
    // Erases the first match only; a null item matches an entry whose object is gone.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == item; });
    if (it != list.end()) list.erase(it);
}

void WalkPullList(PullList& list, const MagnetSettings& magnet, const Vector3& magnetPosition,
                  bool distanceRule) {
    for (size_t i = 0; i < list.size(); ++i) {
        Collectibles* item = list[i].Get();
        engine::Rigidbody* body = item ? item->Rigidbody() : nullptr;
        bool kinematic = body && body->IsKinematic();
        bool drop = !item;
        if (distanceRule && item)
            drop =
                kinematic || Vector3::Distance(item->GetTransform()->Position(), magnetPosition) <= PullGap;
        if (drop) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            // Steps back so the entry that slid into this slot is not skipped. At index 0 the
            // unsigned value wraps and the loop's ++i brings it back to 0.
            --i;
            continue;
        }
        if (kinematic) continue;
        ApplyMagnetForce(magnet, body, magnetPosition);
    }
}

} // namespace CollectGarbage
