#pragma once
// A small dot in the top-right corner of the window that flashes when a
// haptic fires, brighter for a stronger one, with the haptic's kind beside
// it. It lives on its own overlay canvas above every screen, takes no
// touches and survives scene loads; the first pulse makes it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace heist::game {

class HapticPulseIndicator : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.35f;

    // Flashes the indicator (made on first use), on unscaled time so it shows while the game is paused.
    static void Pulse(const std::string& kind, float intensity);
    static HapticPulseIndicator* Instance() { return _instance.Get(); }

    // How many pulses it has shown.
    int PulseCount() const { return _pulses; }
    engine::ui::Image* Dot() const { return _dot.Get(); }
    engine::ui::Text* Label() const { return _label.Get(); }

    void OnDestroy() override;

private:
    static HapticPulseIndicator* Create();
    void Show(const std::string& kind, float intensity);

    static inline engine::Ref<HapticPulseIndicator> _instance;
    engine::Ref<engine::ui::Image> _dot;
    engine::Ref<engine::ui::Text> _label;
    int _pulses = 0;
};

} // namespace heist::game
