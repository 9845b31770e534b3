#pragma once
// The screens' animator controllers, authored as JSON in content/screens/anim/
// and loaded once. A file that is missing or wrong is logged with its error
// and gives null: that screen then stands still instead of animating.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>

namespace heist::content::screens {

// "level_end" loads content/screens/anim/level_end.json.
std::shared_ptr<engine::AnimatorController> ScreenController(std::string_view name);

// An animator on `go` playing that controller.
engine::Animator* AddAnimator(engine::GameObject* go, std::string_view controller, bool unscaled);

} // namespace heist::content::screens
