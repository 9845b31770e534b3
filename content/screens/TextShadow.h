#pragma once
// Keeps a label's shadow copy saying what the label says (the screens set the
// face's text only).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace heist::content::screens {

class TextShadow : public engine::Component {
public:
    engine::Ref<engine::ui::Text> Source;
    engine::Ref<engine::ui::Text> Shadow;

    void LateUpdate() override;
    void OnEnable() override { LateUpdate(); }
};

} // namespace heist::content::screens
