/*
 * Turns the frame's touch list into handler calls on game objects. Process picks Press, Move or
 * Release from a touch's phase and the pointer's record, and these keep that record up to date
 * while they raycast through Hit and look for targets with FindHandler. Deliveries go through
 * Send, which checks that the target and its component are still live before it calls. A handler
 * may change the scene, so targets are held as Ref and read again after a delivery. Raycasters
 * have to be registered before Process runs, or no touch hits anything.
 */
#include "engine/input/EventSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {
namespace {

struct EsState {
    std::vector<PointerRaycaster*> Raycasters;
    // Process and the handlers hold references to these records while other ids may be added; map
    // nodes stay where they are, which a vector would not promise.
    std::map<int, PointerEventData> Pointers;
    // Reused by Hit from call to call to save allocations, so its content lasts only until the
    // next Hit.
    std::vector<RaycastResult> Scratch;
};

EsState& S() {
    static EsState s;
    return s;
}

// Casts sideways from the component to a handler interface it may also implement; null when it
// does not.
template <class I> I* As(Component* c) {
    return dynamic_cast<I*>(c);
}

bool Takes(PointerEventKind kind, Component* c) {
    switch (kind) {
    case PointerEventKind::Down:
        return As<IPointerDown>(c);
    case PointerEventKind::Up:
        return As<IPointerUp>(c);
    case PointerEventKind::Click:
        return As<IPointerClick>(c);
    case PointerEventKind::BeginDrag:
        return As<IBeginDrag>(c);
    case PointerEventKind::Drag:
        return As<IDrag>(c);
    case PointerEventKind::EndDrag:
        return As<IEndDrag>(c);
    case PointerEventKind::Enter:
        return As<IPointerEnter>(c);
    case PointerEventKind::Exit:
        return As<IPointerExit>(c);
    }
    return false;
}

// Dereferences the cast unchecked, so the caller must have had true from Takes for the same kind
// and component.
void Call(PointerEventKind kind, Component* c, const PointerEventData& d) {
    switch (kind) {
    case PointerEventKind::Down:
        As<IPointerDown>(c)->OnPointerDown(d);
        break;
    case PointerEventKind::Up:
        As<IPointerUp>(c)->OnPointerUp(d);
        break;
    case PointerEventKind::Click:
        As<IPointerClick>(c)->OnPointerClick(d);
        break;
    case PointerEventKind::BeginDrag:
        As<IBeginDrag>(c)->OnBeginDrag(d);
        break;
    case PointerEventKind::Drag:
        As<IDrag>(c)->OnDrag(d);
        break;
    case PointerEventKind::EndDrag:
        As<IEndDrag>(c)->OnEndDrag(d);
        break;
    case PointerEventKind::Enter:
        As<IPointerEnter>(c)->OnPointerEnter(d);
        break;
    case PointerEventKind::Exit:
        As<IPointerExit>(c)->OnPointerExit(d);
        break;
    }
}

// A handler counts only while its object is live and active: an object
// switched off while a finger is down hears nothing more from that finger.
bool Live(const Component* c) {
    return c->IsActiveAndEnabled() && !c->IsDestroying();
}

// Accepts null, so callers can pass the result of a Ref or a search directly.
bool LiveTarget(const GameObject* g) {
    return g && !g->IsDestroying() && g->ActiveInHierarchy();
}

// Returns a copy of the first valid result in delivery order, or an empty result when nothing is
// hit. The copy matters because the scratch list is overwritten by the next raycast.
RaycastResult Hit(const Vector2& p) {
    auto& out = S().Scratch;
    EventSystem::RaycastAll(p, out);
    for (auto& r : out)
        if (r.IsValid()) return r;
    return RaycastResult{};
}

// Compares the old and new chains from the hit object up to its root and notifies only the
// difference. With root A, going from A/B/C to A/D sends Exit to C, then B, and Enter to D; A is
// in both chains and hears nothing. A null hit gives an empty chain, so all old entries get Exit.
void UpdateHover(PointerEventData& d, GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* g = hit; g; g = g->Parent())
        if (!g->IsDestroying()) chain.emplace_back(g);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& r) {
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    std::vector<Ref<GameObject>> old = d.Hovered;
    // Stored before anything is sent, so Exit and Enter handlers already see the new chain in the
    // event data.
    d.Hovered = chain;
    for (auto& r : old)
        if (!contains(chain, r))
            if (GameObject* g = r.Get()) EventSystem::Send(PointerEventKind::Exit, g, d);
    for (auto& r : chain)
        if (!contains(old, r))
            if (GameObject* g = r.Get()) EventSystem::Send(PointerEventKind::Enter, g, d);
}

void ExitAll(PointerEventData& d) {
    std::vector<Ref<GameObject>> old;
    // Emptied before sending, so an Exit handler sees a pointer that hovers over nothing.
    old.swap(d.Hovered);
    for (auto& r : old)
        if (GameObject* g = r.Get()) EventSystem::Send(PointerEventKind::Exit, g, d);
}

void Press(PointerEventData& d, const Touch& t) {
    d.Position = t.Position;
    d.Delta = Vector2::Zero();
    d.PressPosition = t.Position;
    // Drag deltas are measured from here until the first Drag is delivered.
    d.LastDeliveredPosition = t.Position;
    d.Dragging = false;
    d.IsPressed = true;
    d.PointerCurrentRaycast = Hit(t.Position);
    d.PointerPressRaycast = d.PointerCurrentRaycast;
    GameObject* hit = d.PointerCurrentRaycast.Object();
    d.RawPointerPress = hit;
    UpdateHover(d, hit);
    // Enter handlers may have changed the scene: resolve again from the hit.
    hit = d.RawPointerPress.Get();
    GameObject* down = EventSystem::FindHandler(PointerEventKind::Down, hit);
    d.PointerClick = EventSystem::FindHandler(PointerEventKind::Click, hit);
    // Without a Down handler the click target stands in, so it still gets the Up, though no Down
    // was sent to it.
    d.PointerPress = down ? down : d.PointerClick.Get();
    // Searched by the Drag handler alone: an object that takes BeginDrag or EndDrag but not Drag
    // does not become the drag target.
    d.PointerDrag = EventSystem::FindHandler(PointerEventKind::Drag, hit);
    if (down) EventSystem::Send(PointerEventKind::Down, down, d);
}

// Hover is updated on each call, but drag events need a drag target and enough distance. With a
// threshold of 10 and a press at x 100, a move to 106 sends no drag event; a move to 112 sends
// BeginDrag and Drag, both with a delta of 12; a move on to 115 sends Drag with a delta of 3.
void Move(PointerEventData& d, const Touch& t) {
    d.Delta = t.Position - d.Position;
    d.Position = t.Position;
    d.PointerCurrentRaycast = Hit(t.Position);
    UpdateHover(d, d.PointerCurrentRaycast.Object());
    GameObject* drag = d.PointerDrag.Get();
    if (!drag || drag->IsDestroying()) return;
    if (!d.Dragging) {
        float moved = (d.Position - d.PressPosition).Magnitude();
        // The distance is the straight line from the press, not the path travelled. Being strict,
        // a threshold of 0 still needs some movement.
        if (!(moved > EventSystem::DragThreshold)) return;
        d.Dragging = true;
        d.Delta = d.Position - d.LastDeliveredPosition;
        EventSystem::Send(PointerEventKind::BeginDrag, drag, d);
        // The BeginDrag handler may have destroyed the target, so it is read again before Drag.
        drag = d.PointerDrag.Get();
        if (!drag) return;
    }
    d.Delta = d.Position - d.LastDeliveredPosition;
    d.LastDeliveredPosition = d.Position;
    EventSystem::Send(PointerEventKind::Drag, drag, d);
}

// Sends Up, Click, EndDrag and the exits in that order. Without allowClick there is no new raycast
// and no Click, but the other events still go out, so a press or drag that was started is also
// closed.
void Release(PointerEventData& d, bool allowClick) {
    // What lies under the finger now: a blocker may have opened over the
    // press target, or the target may have moved away since the last move.
    if (allowClick) d.PointerCurrentRaycast = Hit(d.Position);
    if (GameObject* press = d.PointerPress.Get()) EventSystem::Send(PointerEventKind::Up, press, d);
    if (allowClick) {
        GameObject* click = d.PointerClick.Get();
        // The release point may hit another child than the press did; what counts is that the
        // upward search ends at the same click handler. Having dragged does not rule out the
        // click.
        if (LiveTarget(click) &&
            EventSystem::FindHandler(PointerEventKind::Click, d.PointerCurrentRaycast.Object()) == click)
            EventSystem::Send(PointerEventKind::Click, click, d);
    }
    if (d.Dragging)
        if (GameObject* drag = d.PointerDrag.Get()) EventSystem::Send(PointerEventKind::EndDrag, drag, d);
    // A press that found no target leaves the earlier LastPress in place.
    if (!d.PointerPress.IsNull()) d.LastPress = d.PointerPress;
    d.PointerPress.Reset();
    d.PointerDrag.Reset();
    d.PointerClick.Reset();
    d.Dragging = false;
    d.IsPressed = false;
    ExitAll(d);
}

} // namespace

// The enum value is the index, so the names must stay in the enum's order.
const char* PointerEventKindName(PointerEventKind kind) {
    static const char* names[] = {"Down", "Up", "Click", "BeginDrag", "Drag", "EndDrag", "Enter", "Exit"};
    return names[int(kind)];
}

void EventSystem::AddRaycaster(PointerRaycaster* r) {
    auto& list = S().Raycasters;
    // Null and duplicates are ignored; a raycaster listed twice would report its hits twice.
    if (r && std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}

void EventSystem::RemoveRaycaster(PointerRaycaster* r) {
    std::erase(S().Raycasters, r);
}

// Lower groups come first. Group 0 is settled by draw order alone, the later drawn on top; other
// groups compare camera depth, camera order and kind before the rest.
bool EventSystem::Before(const RaycastResult& a, const RaycastResult& b) {
    if (a.Group != b.Group) return a.Group < b.Group;
    if (a.Group == 0) return a.DrawOrder > b.DrawOrder;
    if (a.CameraDepth != b.CameraDepth) return a.CameraDepth > b.CameraDepth;
    if (a.CameraOrder != b.CameraOrder) return a.CameraOrder > b.CameraOrder;
    if (a.Kind != b.Kind) return a.Kind < b.Kind;
    // Kind 0 puts sorting order ahead of distance: order 5 at distance 20 beats order 3 at
    // distance 2. Other kinds go by distance first.
    if (a.Kind == 0) {
        if (a.SortingOrder != b.SortingOrder) return a.SortingOrder > b.SortingOrder;
        if (a.Distance != b.Distance) return a.Distance < b.Distance;
        return a.DrawOrder > b.DrawOrder;
    }
    if (a.Distance != b.Distance) return a.Distance < b.Distance;
    return a.DrawOrder > b.DrawOrder;
}

void EventSystem::RaycastAll(const Vector2& p, std::vector<RaycastResult>& out) {
    out.clear();
    // Copy: a raycaster may not add or remove raycasters, but be safe.
    auto casters = S().Raycasters;
    for (auto* r : casters)
        r->Raycast(p, out);
    // Stable, so hits that tie in Before keep the order in which their raycasters were registered.
    std::stable_sort(out.begin(), out.end(), Before);
}

bool EventSystem::Send(PointerEventKind kind, GameObject* target, const PointerEventData& data) {
    if (!LiveTarget(target)) return false;
    Ref<GameObject> ref(target);
    // Collected before the first call, because a handler may add or remove components while the
    // list would be walked.
    std::vector<Ref<Component>> takers;
    for (auto& c : target->Components())
        if (Live(c.get()) && Takes(kind, c.get())) takers.emplace_back(c.get());
    bool any = false;
    for (auto& r : takers) {
        Component* c = r.Get();
        // An earlier taker may have destroyed or switched off this component or the target, so
        // both are checked again.
        if (!c || !Live(c) || !ref.IsUsable()) continue;
        any = true;
        World::SafeCall(*c, PointerEventKindName(kind), [&] { Call(kind, c, data); });
    }
    return any;
}

bool EventSystem::HasHandler(PointerEventKind kind, const GameObject* object) {
    if (!LiveTarget(object)) return false;
    for (auto& c : object->Components())
        if (Live(c.get()) && Takes(kind, c.get())) return true;
    return false;
}

// Starts at the object itself. An inactive or destroying object is passed over, but the climb goes
// on to its parents.
GameObject* EventSystem::FindHandler(PointerEventKind kind, GameObject* from) {
    for (GameObject* g = from; g; g = g->Parent())
        if (HasHandler(kind, g)) return g;
    return nullptr;
}

// Records outlive the release, so the pointer stays valid until Reset clears the map.
PointerEventData* EventSystem::GetPointerData(int id) {
    auto it = S().Pointers.find(id);
    return it == S().Pointers.end() ? nullptr : &it->second;
}

// Uses the last raycast, and a resting finger makes no new one: an object that appears under it
// counts only after the finger moves.
bool EventSystem::IsPointerOverGameObject(int id) {
    auto* d = GetPointerData(id);
    return d && d->IsPressed && d->PointerCurrentRaycast.IsValid();
}

void EventSystem::Process() {
    auto& s = S();
    std::set<int> seen;
    // Touches are copied: a handler may inject or cancel, which only acts next frame anyway.
    std::vector<Touch> touches = Input::Touches();
    for (const Touch& t : touches) {
        seen.insert(t.FingerId);
        PointerEventData& d = s.Pointers[t.FingerId];
        d.PointerId = t.FingerId;
        // A finger still down when events are switched on again has no press, so the cases below
        // start a new one for it.
        if (!Enabled) {
            if (d.IsPressed) Release(d, false);
            continue;
        }
        switch (t.Phase) {
        case TouchPhase::Began:
            // Closes the old press first, so its targets get their Up and Exit before the record
            // is reused.
            if (d.IsPressed) Release(d, false);
            Press(d, t);
            break;
        case TouchPhase::Moved:
            if (!d.IsPressed)
                Press(d, t);
            else
                Move(d, t);
            break;
        case TouchPhase::Stationary:
            if (!d.IsPressed) Press(d, t);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!d.IsPressed) break;
            // A move and an end applied in one frame arrive as a single Ended touch. The movement
            // is delivered first, so the last drag step is not lost and Release raycasts at the
            // final point.
            if (t.Position.x != d.Position.x || t.Position.y != d.Position.y) Move(d, t);
            Release(d, t.Phase == TouchPhase::Ended);
            break;
        }
    }
    // A pointer whose touch vanished without an end (reset, multi-touch switched off).
    for (auto& [id, d] : s.Pointers)
        if (d.IsPressed && !seen.count(id)) Release(d, false);
}

void EventSystem::Reset() {
    // Must not run inside a pointer handler: Process and the handler's own argument refer to
    // records in this map.
    S().Pointers.clear();
    DragThreshold = 0.0f;
    Enabled = true;
}

} // namespace engine
