/*
 * Runs the boot sequence as a chain of callbacks, each stage leading to the next. Awake starts a
 * one-frame routine, which leads to SDK start-up; the first remote-configuration result then picks
 * a start signal and loads the main scene; that signal, or a tracker object made once the scene
 * has loaded, raises MainSceneLoaded. Handlers are attached before the call that may trigger them,
 * so an immediate answer is not missed. The type lookup and MainSceneLoaded are static and outlive
 * the component, so ResetStaticState clears them.
 */
#include "services/boot/QuillgateInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/Routine.h"
#include "services/Quillgate.h"
#include "services/QuillgateLogger.h"
#include "services/SdkNeighbours.h"
#include "services/boot/BehaviourStartTracker.h"
#include "services/remote_config/RCManager.h"

#include <clocale>
#include <locale>

namespace QuillgateModule::Scripts {
namespace {

using Tesselark::Quillgate::Quillgate;
using Tesselark::Quillgate::QuillgateLogger;
using Tesselark::Quillgate::Scripts::BehaviourStartTracker;

// A function-local static is built on first use, so SetTypeLookup also works when called during
// static initialization elsewhere.
QuillgateInitializer::TypeLookup& Lookup() {
    static QuillgateInitializer::TypeLookup lookup;
    return lookup;
}

// A lookup that is set replaces the registry entirely: when it returns null, the registry is not
// tried.
const engine::TypeInfo* FindType(std::string_view name) {
    return Lookup() ? Lookup()(name) : engine::TypeRegistry::FindType(name);
}

// The callback is taken by value, so it lives in the coroutine frame and is still there after the
// wait.
engine::Routine TrackingConsentStep(std::function<void()> onComplete) {
    // There is no tracking-consent prompt on this platform: one frame, then on.
    co_await engine::Wait::NextFrame();
    if (onComplete) onComplete();
}

} // namespace

void QuillgateInitializer::SetTypeLookup(TypeLookup lookup) {
    Lookup() = std::move(lookup);
}

void QuillgateInitializer::Awake() {
    // Every number and date text the SDK writes or reads is invariant from here on.
    std::setlocale(LC_ALL, "C");
    // setlocale covers C functions such as printf and strtod; this call covers C++ streams made
    // later, since existing streams keep the locale they have.
    std::locale::global(std::locale::classic());

    Quillgate::Neighbours().FetchCountry(this);
    if (Quillgate* q = Quillgate::Instance())
        q->InitializeAppTrackingManager();
    else
        QuillgateLogger::LogError("no SDK main object in the boot scene");
    RegisterAppAttribution();
    // The routine answers a frame later, when this component may be gone or being destroyed; the
    // lambda therefore holds a Ref and checks it instead of capturing this.
    engine::Ref<QuillgateInitializer> self(this);
    RequestATT([self] {
        if (QuillgateInitializer* i = self.Get(); i && !i->IsDestroying()) i->OnTrackingConsentDone();
    });
}

void QuillgateInitializer::RegisterAppAttribution() {
    Quillgate::Neighbours().RegisterAppForNetworkAttribution();
}

void QuillgateInitializer::RequestATT(std::function<void()> onComplete) {
    StartRoutine(TrackingConsentStep(std::move(onComplete)));
}

void QuillgateInitializer::OnTrackingConsentDone() {
    _fetchSubscription = ABTRConfig::RCManager::FetchingCompleted.Attach(
        this, &QuillgateInitializer::RCManagerOnFetchingCompleted);
    // The scene and start-signal handlers still have work to do once the main scene is loaded, so
    // this object must survive the load.
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    Quillgate* q = Quillgate::Instance();
    if (!q) {
        // Nothing would ever answer: go on to the game with what it has built in.
        QuillgateLogger::LogError("no SDK main object to start; going on without remote configuration");
        RCManagerOnFetchingCompleted(false);
        return;
    }
    q->Initialize();
    q->InitializeRemoteConfig();
    QuillgateLogger::Log("QuillgateInitializer", "SDK initialized; waiting for remote configuration");
}

void QuillgateInitializer::RCManagerOnFetchingCompleted(bool /*success*/) {
    // Later fetch results must not hook the start signal or load the main scene again.
    if (_fetchResultTaken) return;
    _fetchResultTaken = true;
    ABTRConfig::RCManager::FetchingCompleted.Detach(_fetchSubscription);
    _fetchSubscription = {};

    _sceneSubscription = engine::SceneManager::SceneLoaded.Attach(this, &QuillgateInitializer::OnSceneLoaded);
    _waitingForMainScene = true;

    _miniGameSystemType = FindType("Managers.MiniGameSystemManager");
    _levelManagerType = FindType("Managers.LevelManager");
    if (_miniGameSystemType) {
        const engine::TypeInfo* session = FindType("Managers.LevelManager+SessionData");
        // Without the session type this is false, so a null session selects MiniGameStarted.
        _isOldMGSystem = session && session->HasProperty("IsMiniGame");
        engine::Ref<QuillgateInitializer> self(this);
        engine::ErasedEvent* event = nullptr;
        if (_isOldMGSystem) {
            event = _levelManagerType ? _levelManagerType->FindStaticEvent("LevelSessionStarted") : nullptr;
            if (event)
                _eventSubscription = event->AttachErased([self](engine::ArgsView) {
                    if (QuillgateInitializer* i = self.Get()) i->OnLoadedWithOldMGSystem();
                });
        } else {
            event = _miniGameSystemType->FindStaticEvent("MiniGameStarted");
            if (event)
                _eventSubscription = event->AttachErased([self](engine::ArgsView argument) {
                    if (QuillgateInitializer* i = self.Get()) i->OnLoadedWithMGSystem(argument);
                });
        }
        if (event) {
            _eventInfo = event;
        } else {
            // Without its start signal the game could never report itself
            // started; the main scene's first frame stands in.
            QuillgateLogger::LogErrorFormat(
                "the game's start event \"{0}\" is not registered; using the main scene's first frame",
                {_isOldMGSystem ? "LevelSessionStarted" : "MiniGameStarted"});
            // Clearing the type sends OnSceneLoaded down the tracker path, and _eventInfo stays
            // null, so HookedGameEvent answers false.
            _miniGameSystemType = nullptr;
        }
    }
    QuillgateLogger::LogFormat(
        "QuillgateInitializer", "loading {0}; the game's start signal is {1}",
        {_mainSceneName, _eventInfo ? (_isOldMGSystem ? "LevelSessionStarted" : "MiniGameStarted")
                                    : "the main scene's first frame"});
    if (!engine::SceneManager::LoadScene(_mainSceneName))
        QuillgateLogger::LogErrorFormat("the main scene \"{0}\" cannot be loaded", {_mainSceneName});
}

void QuillgateInitializer::OnSceneLoaded(engine::Scene* scene) {
    if (!scene || scene->Name() != _mainSceneName || !_waitingForMainScene) return;
    _waitingForMainScene = false;
    engine::SceneManager::SceneLoaded.Detach(_sceneSubscription);
    _sceneSubscription = {};
    // A type still set here means a game event was hooked, and that event alone reports the start.
    if (_miniGameSystemType) return;

    engine::GameObject* tracker = engine::GameObject::Create("StartTracker");
    engine::GameObject::DontDestroyOnLoad(tracker);
    auto* start = tracker->AddComponent<BehaviourStartTracker>();
    engine::Ref<engine::GameObject> trackerRef(tracker);
    start->Started.Attach([trackerRef] {
        // Checked before Raise so the line is logged once; a repeated Raise does nothing.
        if (!MainSceneLoaded.HasRaised()) QuillgateLogger::Log("the game has started");
        MainSceneLoaded.Raise();
        if (engine::GameObject* g = trackerRef.Get()) engine::Object::Destroy(g);
    });
}

void QuillgateInitializer::OnLoadedWithMGSystem(engine::ArgsView /*argument*/) {
    OnGameStarted();
}

void QuillgateInitializer::OnLoadedWithOldMGSystem() {
    OnGameStarted();
}

void QuillgateInitializer::OnGameStarted() {
    // Detached before raising, so later levels or minigames do not come back here. _eventInfo
    // stays set, which keeps HookedGameEvent true.
    if (_eventInfo) _eventInfo->Detach(_eventSubscription);
    _eventSubscription = {};
    if (!MainSceneLoaded.HasRaised()) QuillgateLogger::Log("the game has started");
    MainSceneLoaded.Raise();
}

void QuillgateInitializer::OnDestroy() {
    ABTRConfig::RCManager::FetchingCompleted.Detach(_fetchSubscription);
    engine::SceneManager::SceneLoaded.Detach(_sceneSubscription);
    if (_eventInfo) _eventInfo->Detach(_eventSubscription);
}

void QuillgateInitializer::ResetStaticState() {
    // Reset also drops the handlers attached to MainSceneLoaded, not only its raised state, so
    // listeners must attach again.
    MainSceneLoaded.Reset();
    Lookup() = nullptr;
}

} // namespace QuillgateModule::Scripts
