#pragma once
// A stand-in for the game side of the start contract: a mini-game runner and
// a level manager with the static events the SDK hooks by name, a session
// type with or without "IsMiniGame", and a main scene whose composition root
// starts the first minigame while the scene loads, as the game's does.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace servicestest {

struct FakeMiniGameSystem : engine::Component {
    static inline engine::Event<int> MiniGameStarted;
};
struct FakeLevelManager : engine::Component {
    static inline engine::Event<> LevelSessionStarted;
};
struct FakeSession {};

// The composition root: starts the saved level inside its creation. It notes
// which of the two start signals the SDK's notification followed.
struct FakeGameManager : engine::Component {
    static inline int Awakes = 0;
    static inline std::function<bool()> Started;
    static inline bool StartedAfterLevelSession = false;
    static inline bool StartedAfterMiniGame = false;
    void Awake() override {
        ++Awakes;
        FakeLevelManager::LevelSessionStarted.Raise();
        StartedAfterLevelSession = Started && Started();
        FakeMiniGameSystem::MiniGameStarted.Raise(23);
        StartedAfterMiniGame = Started && Started();
    }
};

inline constexpr const char* TestMainScene = "TestMain";
inline constexpr const char* TestOtherScene = "TestOther";

inline void RegisterTestScenes() {
    engine::SceneManager::RegisterScene(
        TestMainScene, [] { engine::GameObject::Create("GameManager")->AddComponent<FakeGameManager>(); });
    engine::SceneManager::RegisterScene(TestOtherScene, [] { engine::GameObject::Create("Other"); });
}

// A by-name lookup over hand-made type records, so each test picks the
// shape of the game it boots against.
class FakeTypes {
public:
    enum class Shape { MiniGameSystem, OldMiniGameSystem, NoMiniGameSystem, MiniGameSystemWithoutEvent };

    explicit FakeTypes(Shape shape) {
        engine::TypeInfo system, level, session;
        system.FullName = "Managers.MiniGameSystemManager";
        level.FullName = "Managers.LevelManager";
        session.FullName = "Managers.LevelManager+SessionData";
        if (shape != Shape::MiniGameSystemWithoutEvent)
            system.StaticEvents["MiniGameStarted"] = &FakeMiniGameSystem::MiniGameStarted;
        level.StaticEvents["LevelSessionStarted"] = &FakeLevelManager::LevelSessionStarted;
        if (shape == Shape::OldMiniGameSystem)
            session.Properties["IsMiniGame"] =
                engine::PropertyInfo{[](const engine::Object&) { return std::any(true); }};
        if (shape != Shape::NoMiniGameSystem) _types.emplace(system.FullName, system);
        _types.emplace(level.FullName, level);
        _types.emplace(session.FullName, session);
    }

    const engine::TypeInfo* Find(std::string_view name) const {
        auto it = _types.find(std::string(name));
        return it == _types.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, engine::TypeInfo> _types;
};

inline void ClearFakeGameEvents() {
    FakeMiniGameSystem::MiniGameStarted.Clear();
    FakeLevelManager::LevelSessionStarted.Clear();
    FakeGameManager::Awakes = 0;
    FakeGameManager::Started = nullptr;
    FakeGameManager::StartedAfterLevelSession = false;
    FakeGameManager::StartedAfterMiniGame = false;
}

} // namespace servicestest
