/*
 * Start registers a scene that holds a light, the assets manager, the template and a Manipulator,
 * loads it at once, and hooks the Scored and Finished events before stepping one frame. Play then
 * steps the clock until the caller's predicate holds, making the scripted player on its first
 * call. The event callbacks fill Scores and FinishedWith, which tests read as the result of a run.
 * Start has to come before Play and Valuable, because both go through the manager it built.
 */
#pragma once
// The real HouseRobbery template alone under the minigame harness, headless
// on the stepped clock, played by its scripted player.
#include "content/MiniGameContent.h"
#include "content/minigames/HouseRobbery/HouseRobberyLevelFile.h"
#include "content/minigames/HouseRobbery/HouseRobberyTemplates.h"
#include "minigames/HouseRobbery/HouseRobberyCollectible.h"
#include "minigames/HouseRobbery/HouseRobberyLevelData.h"
#include "minigames/HouseRobbery/HouseRobberyMinigameManager.h"
#include "minigames/HouseRobbery/HouseRobberyWeightBar.h"
#include "tests/content/minigames/MiniGameAloneFixture.h"

namespace heist::testing {

namespace HRC = heist::content::houserobbery;
using HouseRobberyManager = ::HouseRobbery::HouseRobberyMinigameManager;

class HouseRobberyContentFixture : public MiniGameAloneFixture<HouseRobberyManager> {
public:
    // The template at this level index.
    void Start(int level) {
        _level = level;
        // The builder captures the level by value, so it does not depend on Start's parameter
        // still being alive when the scene manager runs it.
        engine::SceneManager::RegisterScene("HouseRobberyAlone", [level] {
            engine::GameObject* sunObject = engine::GameObject::Create("Sun");
            sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
            engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
            engine::GameObject::Create("AssetsManager")
                ->AddComponent<Managers::AssetsManager>()
                ->Initialize();
            engine::Ref<engine::GameObject> root =
                engine::Instantiate(engine::Template::Find(HRC::TemplateName));
            auto* game = root ? root->GetComponent<HouseRobberyManager>() : nullptr;
            // If the template or its manager is absent, the scene is left without a Manipulator
            // and Start's assertion on Game() reports the failure.
            if (!game) return;
            auto* manipulator = engine::GameObject::Create("Manipulator")
                                    ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
            manipulator->_manager = game;
            manipulator->_miniGameLevelIndex = level;
        });
        engine::SceneManager::LoadSceneNow("HouseRobberyAlone");
        ASSERT_NE(Game(), nullptr) << "the HouseRobbery template did not build";
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Game()->Finished.Attach([this](bool won, auto) { FinishedWith = won; });
        Frame();
    }
    // Returns false when no content or no player can be had, otherwise whatever PlayUntil reports.
    // The player is kept between calls, so a later call continues with it; it was made for the
    // manager of the first call and must be reset before playing another one.
    bool Play(const std::function<bool()>& done, double seconds = 30.0) {
        if (!_player) {
            auto* content = content::FindMiniGameContent(Managers::MiniGameTypes::HouseRobbery);
            if (!content) return false;
            _player = content->MakePlayer(*Game(), true);
            if (!_player) return false;
        }
        return PlayUntil(done, seconds);
    }
    ::HouseRobbery::HouseRobberyCollectible* Valuable(size_t i) const {
        // Uses at(), so an index past the last valuable throws instead of reading beyond the list.
        return Game()->CurrentLevel()->Collectibles.at(i).Get();
    }
    int _level = 0;
};

} // namespace heist::testing
