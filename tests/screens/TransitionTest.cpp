// Transitions close themselves: the particle burst after its particles'
// lifetime on real time (so also while the game is stopped), the dimming
// image only when told.
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "screens/Managers/UIManager.h"
#include "screens/Transition/AlphaTweenTransitionUI.h"
#include "screens/Transition/MinigameTransitionParticleUI.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

using Managers::UIManager;
using Type = UIManager::TransitionParticleTypes;

// Builds one manager with both transitions and initialises it last, after the types, the particle
// system and the image are in place.
class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("UI");
        root->AddComponent<engine::RectTransform>();
        _manager = root->AddComponent<UIManager>();

        engine::GameObject* burst = engine::GameObject::Create("Burst", root);
        burst->AddComponent<engine::RectTransform>();
        _burst = burst->AddComponent<UI::Transition::MinigameTransitionParticleUI>();
        _burst->_type = Type::HeavenParticles;
        auto* ps = engine::GameObject::Create("Particles", burst)->AddComponent<engine::ParticleSystem>();
        ps->Main.Duration = 1.0f;
        ps->Main.Looping = false;
        // A particle born at the very end of the 1 s emission can live for 2 s more, so the burst
        // lasts 1 + 2 = 3 s. The lower limit of 0.5 plays no part.
        ps->Main.StartLifetime = engine::ParticleMinMaxCurve(0.5f, 2.0f);
        _burst->_particleSystem = ps;
        burst->SetActive(false);

        engine::GameObject* dim = engine::GameObject::Create("Dim", root);
        dim->AddComponent<engine::RectTransform>();
        _dim = dim->AddComponent<UI::Transition::AlphaTweenTransitionUI>();
        _dim->_type = Type::AlphaTransition;
        _dim->_image = engine::GameObject::Create("Image", dim)->AddComponent<engine::ui::Image>();
        // Starts fully transparent, so the alpha measured later comes from the fade alone.
        _dim->_image->Color.a = 0;
        dim->SetActive(false);
        _manager->Initialize();
    }

    EngineHarness H;
    UIManager* _manager = nullptr;
    UI::Transition::MinigameTransitionParticleUI* _burst = nullptr;
    UI::Transition::AlphaTweenTransitionUI* _dim = nullptr;
};

TEST_F(TransitionTest, AParticleBurstPlaysUntilItsLastParticleDiedEvenWithTheGameStopped) {
    EXPECT_FLOAT_EQ(_burst->MaxParticleLifeTime(), 3.0f);
    // On scaled time the burst would now never end.
    engine::Time::SetTimeScale(0);
    _manager->ShowTransition(Type::HeavenParticles);
    ASSERT_TRUE(_burst->IsOpen());
    H.Seconds(2.9);
    // Asked at 2.9 s, this must not restart the clock. The check at 2.9 + 0.15 = 3.05 s expects
    // the burst closed, while a restarted one would run until about 5.9 s.
    _manager->ShowTransition(Type::HeavenParticles); // still playing: asked again, nothing
    EXPECT_TRUE(_burst->IsOpen());
    H.Seconds(0.15);
    EXPECT_FALSE(_burst->IsOpen());
    EXPECT_FALSE(_burst->GetGameObject()->ActiveSelf());
    // Asked for after it closed, it plays again.
    _manager->ShowTransition(Type::HeavenParticles);
    EXPECT_TRUE(_burst->IsOpen());
}

TEST_F(TransitionTest, TheDimmingImageStaysDimUntilToldToGo) {
    int shown = 0;
    _dim->ImageShown.Attach([&] { ++shown; });
    _manager->ShowTransition(Type::AlphaTransition);
    H.Seconds(0.15);
    // Partway through the fade the alpha lies between the ends, which rules out a jump straight to
    // the final 230 / 255, about 0.9.
    EXPECT_GT(_dim->_image->Color.a, 0.2f);
    EXPECT_LT(_dim->_image->Color.a, 0.8f);
    H.Seconds(5);
    EXPECT_NEAR(_dim->_image->Color.a, 230.0f / 255.0f, 1e-4);
    // The event fires once for the whole showing, and the five seconds of waiting do not close the
    // screen.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(_dim->IsOpen());
    _dim->CloseYourself();
    // Long enough for the fade back to finish; the screen has to be closed by then as well as
    // transparent.
    H.Seconds(0.35);
    EXPECT_NEAR(_dim->_image->Color.a, 0.0f, 1e-4);
    EXPECT_FALSE(_dim->IsOpen());
}

} // namespace
} // namespace heist::testing
