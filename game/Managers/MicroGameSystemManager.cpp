/*
 * Builds a detached prototype of each micro-game template at start-up and uses it to answer
 * questions about that kind, while play happens on fresh instances made from the same template.
 * InstantiateMicroGame turns the level's order entry into a kind and hooks up the new instance,
 * StartMicroGame then activates it, and two handlers relay its start and end. Initialize has to
 * run first: without the prototypes Find matches nothing, so no micro game can open or be created.
 */
#include "game/Managers/MicroGameSystemManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/LevelManager.h"
#include "game/MiniGames/MicroGameManager.h"

namespace Managers {

MicroGameSystemManager::DefaultRenderSettingsRecord MicroGameSystemManager::DefaultRenderSettings;

void MicroGameSystemManager::Initialize() {
    _instance = this;
    if (_initialized) return;
    _initialized = true;
    // A level without configured micro games asks for none: both orders get
    // an entry for every level-order token.
    std::vector<int> none(GameConfig::LevelOrder().size(), -1);
    // Only an empty order is filled. An entry of -1 turns into kind -2 in InstantiateMicroGame,
    // which IsDefined rejects.
    if (GameConfig::FrontMicroGameOrder().empty()) GameConfig::SetFrontMicroGameOrder(none);
    if (GameConfig::EndMicroGameOrder().empty()) GameConfig::SetEndMicroGameOrder(none);
    DefaultRenderSettings = MiniGameSystemManager::CaptureRenderSettings();
    Prepare();
}

void MicroGameSystemManager::Prepare() {
    for (const engine::Template& t : _microGames) {
        if (!t.IsValid()) continue;
        engine::GameObject* root = t.BuildDetached();
        MicroGameManager* game = root ? root->GetComponent<MicroGameManager>() : nullptr;
        if (!game) {
            engine::Log::Error("MicroGameSystemManager: template \"{0}\" has no micro game at its root",
                               t.Name());
            // A root that was built but carries no micro game is not entered in _prepared, so
            // OnDestroy would not reach it later.
            if (root) engine::Object::Destroy(root);
            continue;
        }
        _prepared.push_back({t, engine::Ref<engine::GameObject>(root), engine::Ref<MicroGameManager>(game)});
    }
}

// Linear search in _microGames order, so of two templates with the same kind the first one serves.
// The pointer leads into _prepared and is valid only until that vector changes.
const MicroGameSystemManager::Prepared* MicroGameSystemManager::Find(MicroGameTypes type) const {
    if (!IsDefined(type)) return nullptr;
    for (const Prepared& p : _prepared)
        if (p.Game.IsAlive() && p.Game->MicroGameType() == type) return &p;
    return nullptr;
}

const MicroGameSystemManager::MicroGameManager*
MicroGameSystemManager::TemplateOf(MicroGameTypes type) const {
    const Prepared* p = Find(type);
    return p ? p->Game.Get() : nullptr;
}

bool MicroGameSystemManager::CheckMicroGameCanBeOpened(bool hasRewarded, MiniGameTypes miniType,
                                                       MicroGameTypes microType, bool frontMicroGame,
                                                       bool is2D, bool is3D, int prize, bool restarded) {
    const Prepared* p = Find(microType);
    if (!p) return false;
    return p->Game->CheckMicroGameCanBeOpened(hasRewarded, miniType, frontMicroGame, is2D, is3D, prize,
                                              restarded);
}

MicroGameSystemManager::MicroGameManager* MicroGameSystemManager::InstantiateMicroGame(bool front) {
    auto* session = LevelManager::Session();
    if (!session) return nullptr;
    int token = session->LevelOrderIndex();
    int entry = front ? GameConfig::FrontMicroGameAt(token) : GameConfig::EndMicroGameAt(token);
    // Order entries are one higher than the kind: 3 gives 2, Spinner, while 0 gives -1, which Find
    // turns away as undefined.
    const Prepared* p = Find(MicroGameTypes(entry - 1));
    if (!p) return nullptr;
    engine::Ref<engine::GameObject> root = engine::Instantiate(p->Template, GetGameObject(), true);
    MicroGameManager* game = root ? root->GetComponent<MicroGameManager>() : nullptr;
    if (!game) {
        engine::Log::Error("MicroGameSystemManager: template \"{0}\" built no micro game",
                           p->Template.Name());
        if (root) engine::Object::Destroy(root.Get());
        return nullptr;
    }
    _current = game;
    // Attached before the caller gets the game, so a Started raised inside ActivateMicroGame is
    // already relayed.
    game->Started.Attach(this, &MicroGameSystemManager::OnMicroGameStarted);
    game->Finished.Attach(this, &MicroGameSystemManager::OnMicroGameFinished);
    return game;
}

MicroGameSystemManager::MicroGameManager* MicroGameSystemManager::CurrentMicroGameManager() const {
    return _current.Get();
}

void MicroGameSystemManager::StartMicroGame(MiniGameTypes miniType) {
    MicroGameManager* game = _current.Get();
    if (!game) return;
    game->ActivateMicroGame(miniType);
    OpenLightAndShadowSettingsOverridedPrefab(*game);
}

void MicroGameSystemManager::OnMicroGameStarted() {
    // Detached before the relay, so an instance announces its start once.
    if (auto* game = _current.Get()) game->Started.Detach(this, &MicroGameSystemManager::OnMicroGameStarted);
    MicroGameStarted.Raise();
}

void MicroGameSystemManager::OnMicroGameFinished() {
    MicroGameManager* game = _current.Get();
    if (game) game->Finished.Detach(this, &MicroGameSystemManager::OnMicroGameFinished);
    // Listeners run before the object is destroyed and can still reach the game through
    // CurrentMicroGameManager.
    MicroGameFinished.Raise();
    if (game) engine::Object::Destroy(game->GetGameObject());
}

void MicroGameSystemManager::OpenLightAndShadowSettingsOverridedPrefab(const Overridable& o) {
    // Nothing puts the minigame's settings back afterwards: a front micro
    // game's stay while the minigame plays; an end micro game is followed by
    // the minigame's disposal, which restores the defaults.
    MiniGameSystemManager::ApplyRenderOverrides(o, DefaultRenderSettings, false);
}

void MicroGameSystemManager::OnDestroy() {
    // The prototypes were built detached, outside this object's hierarchy, so they are destroyed
    // here by hand.
    for (Prepared& p : _prepared)
        if (auto* root = p.Prototype.Get()) engine::Object::Destroy(root);
    _prepared.clear();
    // A runner that has since taken over as the instance is left in place.
    if (_instance.Get() == this) _instance.Reset();
}

} // namespace Managers
