/*
 * Loads animator controllers by name from JSON in the content folder and attaches them to objects.
 * AddAnimator asks ScreenController for the controller, which comes from a cache shared by all
 * callers for the life of the program.
 */
#include "content/screens/ScreenAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "services/boot/ContentPath.h"

#include <map>

namespace heist::content::screens {

std::shared_ptr<engine::AnimatorController> ScreenController(std::string_view name) {
    // The transparent std::less<> lets find take the string_view without building a string first.
    static std::map<std::string, std::shared_ptr<engine::AnimatorController>, std::less<>> loaded;
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    std::string relative = "screens/anim/" + std::string(name) + ".json";
    std::shared_ptr<engine::AnimatorController> controller;
    if (auto path = heist::services::FindContentFile(relative)) {
        engine::ControllerResult result = engine::AnimatorController::LoadFile(*path);
        if (result.Ok())
            controller = result.Controller;
        else
            engine::Log::Error("screens: {0}", result.Error);
    } else {
        engine::Log::Error("screens: the animation {0} was not found in the content folder", relative);
    }
    // Failures are stored too, as null: a bad or missing file is logged once and not tried again
    // until the program restarts.
    loaded.emplace(std::string(name), controller);
    return controller;
}

engine::Animator* AddAnimator(engine::GameObject* go, std::string_view controller, bool unscaled) {
    auto* animator = go->AddComponent<engine::Animator>();
    // Unscaled time keeps the animation running while the game's time scale is zero.
    animator->UpdateMode =
        unscaled ? engine::AnimatorUpdateMode::UnscaledTime : engine::AnimatorUpdateMode::Normal;
    animator->SetController(ScreenController(controller));
    return animator;
}

} // namespace heist::content::screens
