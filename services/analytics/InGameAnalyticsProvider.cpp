/*
 * Collects the tracing parameters that say which level runs and which control was used last. Touch
 * events keep a remembered control name up to date, and a tracing request first searches the
 * current touches, then falls back to that name. Level data comes through a session reader at the
 * moment of the request, except the last opportunity's index, which is stored. All of this shares
 * one static state that is changed without locking.
 */
#include "services/analytics/InGameAnalyticsProvider.h"

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "services/QuillgateLogger.h"
#include "services/analytics/TouchTrackingManager.h"

namespace AnalyticBindings {
namespace {

using Tesselark::Quillgate::QuillgateLogger;
using Tesselark::Quillgate::Scripts::TouchTrackingManager;

// Everything a reset must clear sits in this one struct, so ResetStaticState can restore the
// defaults by assigning a fresh one.
struct State {
    bool Initialized = false;
    int LastLevelIndex = -1;
    std::string ManuallyTrackedName = std::string(InGameAnalyticsProvider::NoClicksYet);
    bool AdditionalWarned = false;
    engine::Subscription Down, Up;
    std::function<std::optional<InGameAnalyticsProvider::LevelSession>()> Reader;
};

State& S() {
    static State state;
    return state;
}

// The game's reader is wiring, not state: it outlives ResetStaticState.
std::function<std::optional<InGameAnalyticsProvider::LevelSession>()>& GameReader() {
    static std::function<std::optional<InGameAnalyticsProvider::LevelSession>()> reader;
    return reader;
}

// An installed Reader has the final word: if it returns nothing, no level runs, and the game's
// reader is not asked.
std::optional<InGameAnalyticsProvider::LevelSession> Session() {
    auto& s = S();
    if (s.Reader) return s.Reader();
    return GameReader() ? GameReader()() : std::nullopt;
}

engine::GameObject* Object(const engine::RaycastResult& hit) {
    return hit.IsValid() ? hit.Object() : nullptr;
}

engine::GameObject* Usable(const engine::Ref<engine::GameObject>& ref) {
    return ref.IsUsable() ? ref.Get() : nullptr;
}

// The control under the newest touch that names one, walking down the touch list.
std::string SearchTouches(bool atTouchBegin, bool reportMissing) {
    // Goes from the highest index down. A touch whose candidate yields no control name is passed
    // over in favour of the next older one.
    for (int i = engine::Input::TouchCount() - 1; i >= 0; --i) {
        engine::PointerEventData* data =
            engine::EventSystem::GetPointerData(engine::Input::GetTouch(i).FingerId);
        // A touch without pointer data ends the whole search with an empty name; older touches are
        // not tried.
        if (!data) return {};
        engine::GameObject* candidate = nullptr;
        // At a touch begin the object under the pointer now comes first, then the press raycast.
        // The recorded press targets serve as fallback here and are the only source for other
        // searches.
        if (atTouchBegin) candidate = Object(data->PointerCurrentRaycast);
        if (!candidate && atTouchBegin) candidate = Object(data->PointerPressRaycast);
        if (!candidate) candidate = Usable(data->PointerPress);
        if (!candidate) candidate = Usable(data->LastPress);
        if (!candidate) {
            if (reportMissing)
                QuillgateLogger::LogErrorFormat("NO USABLE TOUCH FOUND FOR TOUCH INDEX {0}", {i});
            continue;
        }
        std::string name = InGameAnalyticsProvider::ControlName(candidate);
        if (!name.empty()) return name;
    }
    return {};
}

} // namespace

void InGameAnalyticsProvider::Initialize() {
    auto& s = S();
    if (s.Initialized) return;
    // Set before attaching, so a repeated call returns early and each touch event is handled once.
    s.Initialized = true;
    s.Down = TouchTrackingManager::TouchDownTracked.Attach(&InGameAnalyticsProvider::OnTouchDownTracked);
    s.Up = TouchTrackingManager::TouchUpTracked.Attach(&InGameAnalyticsProvider::OnTouchUpTracked);
    if (auto session = Session()) s.LastLevelIndex = session->CurrentLevelIndex;
}

bool InGameAnalyticsProvider::IsInitialized() {
    return S().Initialized;
}

// The first loop prefers a button at or above the candidate, so a label inside button "Play" under
// "Menu" gives "Menu/Play". Only without a button are handlers looked up, each time from the
// original candidate, in the order click, down, up.
std::string InGameAnalyticsProvider::ControlName(engine::GameObject* candidate) {
    if (!candidate) return {};
    engine::GameObject* control = nullptr;
    for (auto* g = candidate; g && !control; g = g->Parent())
        if (g->GetComponent<engine::ui::Button>()) control = g;
    if (!control) control = engine::EventSystem::FindHandler(engine::PointerEventKind::Click, candidate);
    if (!control) control = engine::EventSystem::FindHandler(engine::PointerEventKind::Down, candidate);
    if (!control) control = engine::EventSystem::FindHandler(engine::PointerEventKind::Up, candidate);
    if (!control) return {};
    if (auto* parent = control->Parent()) return parent->Name + "/" + control->Name;
    return control->Name;
}

InGameAnalyticsProvider::Parameters InGameAnalyticsProvider::GetGameProgressTracingParameters() {
    if (!S().Initialized) Initialize();
    // A name found here goes out without a prefix, so a "[CachedTrack(...)]" prefix in
    // TriggerAction shows that no current touch named a control. If the remembered name is empty
    // too, the key is left out.
    std::string name = SearchTouches(false, true);
    if (name.empty()) name = S().ManuallyTrackedName;

    Parameters tracing;
    if (!name.empty()) tracing.Set("TriggerAction", name);
    // The hooks call back before they return, if at all, which is why the lambdas may capture the
    // local map by reference.
    GetCurrentLevelIndex([&](int index) { tracing.Set("LevelIndex", index); });
    tracing.Set("PrevOppLevelIndex", S().LastLevelIndex);
    GetCurrentLevelTag([&](std::string tag) {
        if (!tag.empty()) tracing.Set("LevelTag", std::move(tag));
    });
    GetAdditionalAnalytics([&](Parameters extra) {
        for (auto& [key, value] : extra)
            tracing.Set(key, value);
    });
    return tracing;
}

// Has to follow the opportunity's own tracing. If the last opportunity was in level 3 and this one
// is in level 5, its events carry LevelIndex 5 and PrevOppLevelIndex 3, and only then does the
// stored index become 5. With no level running the old index stays.
void InGameAnalyticsProvider::UpdateLastLevelIndex() {
    if (auto session = Session()) S().LastLevelIndex = session->CurrentLevelIndex;
}

void InGameAnalyticsProvider::GetCurrentLevelIndex(const std::function<void(int)>& callback) {
    if (!callback) return;
    if (auto session = Session()) callback(session->CurrentLevelIndex);
}

void InGameAnalyticsProvider::GetCurrentLevelTag(const std::function<void(std::string)>& callback) {
    if (!callback) return;
    if (auto session = Session()) callback(session->LevelTag);
}

void InGameAnalyticsProvider::GetAdditionalAnalytics(const std::function<void(Parameters)>&) {
    // Once: every tracing request comes here, and one line says all there is to say.
    if (S().AdditionalWarned) return;
    S().AdditionalWarned = true;
    engine::Log::Warning("GetAdditionalAnalytics is NOT IMPLEMENTED!");
}

// The old name is cleared first, so a touch that begins on no control leaves nothing remembered
// instead of crediting the previous control.
void InGameAnalyticsProvider::OnTouchDownTracked(int) {
    auto& s = S();
    s.ManuallyTrackedName.clear();
    std::string name = SearchTouches(true, false);
    if (!name.empty()) s.ManuallyTrackedName = std::string(CachedDownPrefix) + name;
}

// Unlike a touch begin, an end that finds no control keeps the name already remembered.
void InGameAnalyticsProvider::OnTouchUpTracked(int) {
    std::string name = SearchTouches(false, false);
    if (!name.empty()) S().ManuallyTrackedName = std::string(CachedUpPrefix) + name;
}

int InGameAnalyticsProvider::LastLevelIndex() {
    return S().LastLevelIndex;
}
// The reference points into the static state, so its text changes with later touches and resets;
// copy it to keep a value.
const std::string& InGameAnalyticsProvider::ManuallyTrackedName() {
    return S().ManuallyTrackedName;
}

void InGameAnalyticsProvider::SetSessionReader(std::function<std::optional<LevelSession>()> reader) {
    S().Reader = std::move(reader);
}

void InGameAnalyticsProvider::SetGameSessionReader(std::function<std::optional<LevelSession>()> reader) {
    GameReader() = std::move(reader);
}

// Both handlers are detached while their subscriptions are still held, because assigning the fresh
// state discards them. Initialized is false afterwards, so the next Initialize attaches again.
void InGameAnalyticsProvider::ResetStaticState() {
    auto& s = S();
    TouchTrackingManager::TouchDownTracked.Detach(s.Down);
    TouchTrackingManager::TouchUpTracked.Detach(s.Up);
    s = State();
}

} // namespace AnalyticBindings
