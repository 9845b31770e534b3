#pragma once
// Counts the stolen objects: each steps the money bar by 1 / _maxScore in
// 0.3 s and bursts 20 notes 0.3 s later. At _maxScore the scanner stops,
// 210 is scored at once, and the scanner slides away to the right before the
// play finishes, 1.05 s after the last theft.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

#include <vector>

class Xrayrob_DeviceDetector;
class Xrayrob_Object;

class Xrayrob_Gameplay : public engine::Component {
public:
    static constexpr int WinScore = 210;
    static constexpr float BarStepSeconds = 0.3f;
    static constexpr float ParticleDelaySeconds = 0.3f;
    static constexpr int ParticleCount = 20;
    static constexpr float SlideDelaySeconds = 0.75f;
    static constexpr float SlideSeconds = 0.3f;
    static constexpr float SlideDistance = 3.0f;

    void InitializeGameplay();
    void TakeOneMoreObject();
    void FillBarOneStep(int score);
    void FinishGameplay();

    int CurrentScore() const { return _currentScore; }

    // ---- Template data ----
    engine::Ref<Xrayrob_DeviceDetector> _device;
    std::vector<engine::Ref<Xrayrob_Object>> _objects;
    int _maxScore = 3;
    engine::Ref<engine::ui::Image> _filledBar;
    engine::Ref<engine::ParticleSystem> _moneyParticle;
    int _currentLevel = 0;

private:
    int _currentScore = 0;
    bool _subscribed = false;
};
