/*
 * Keeps a disc under its item by casting a ray straight down from it each frame, and hides the
 * disc when the item is bagged or nothing lies within 10 units below.
 */
#include "content/minigames/CollectUnnoticed/CollectUnnoticedShadow.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Physics.h"

namespace heist::content::collectunnoticed {

void CollectUnnoticedShadow::LateUpdate() {
    auto* item = Item.Get();
    auto* disc = Disc.Get();
    if (!item || !disc) return;
    if (item->IsCollected()) {
        disc->SetActive(false);
        return;
    }
    engine::Vector3 from = item->GetTransform()->Position();
    auto hit = engine::Physics::Raycast(engine::Ray(from, engine::Vector3::Down()), 10.0f,
                                        engine::Physics::AllLayers, engine::QueryTriggerInteraction::Ignore);
    if (!hit) {
        disc->SetActive(false);
        return;
    }
    disc->SetActive(true);
    float height = from.y - hit->point.y;
    // Full size up to a height of 0.8, least from 3.2 on; at 2 the factor is 0.7, so a Size of 0.5
    // gives 0.35.
    float scale = Size * engine::Mathf::Clamp(1.2f - height * 0.25f, 0.4f, 1.0f);
    auto* t = disc->GetTransform();
    t->SetPosition(hit->point + engine::Vector3(0, 0.01f, 0));
    t->SetLocalScale({scale, 0.005f, scale});
}

} // namespace heist::content::collectunnoticed
