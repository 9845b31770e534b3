#pragma once
// The pairs of colliders that touch, kept from step to step. A world reads
// its back end's contacts into a TouchList; Advance compares that with the
// pairs that began before and emits the end, begin and stay events, in that
// order, begins sorted by the pair's sequence numbers so that a step's
// callbacks come in the same order on every run.
//
// Rec is the world's collider record (it has a uint32_t Seq); Touch is the
// world's touch, deriving from TouchBase<Rec> with whatever its contacts carry.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::physics {

enum class PairEvent { Enter, Stay, Exit };

template <class Rec> struct TouchBase {
    Rec* A = nullptr; // lower Seq
    Rec* B = nullptr;
    bool Trigger = false;
    bool Matched = false;
};

template <class Rec> struct Pair {
    Rec* A = nullptr; // lower Seq
    Rec* B = nullptr;
    bool Trigger = false;
};

inline uint64_t PairKey(uint32_t lowSeq, uint32_t highSeq) {
    return (uint64_t(lowSeq) << 32) | highSeq;
}

// One step's touches, one per pair, the first kind seen holding.
template <class Rec, class Touch> class TouchList {
public:
    Touch& Add(Rec* r0, Rec* r1, bool trigger) {
        Rec* a = r0->Seq < r1->Seq ? r0 : r1;
        Rec* b = a == r0 ? r1 : r0;
        uint64_t key = PairKey(a->Seq, b->Seq);
        auto it = _index.find(key);
        if (it != _index.end()) return _touches[it->second];
        _index[key] = _touches.size();
        Touch fresh;
        fresh.A = a;
        fresh.B = b;
        fresh.Trigger = trigger;
        _touches.push_back(std::move(fresh));
        return _touches.back();
    }
    Touch* Find(const Rec* a, const Rec* b) {
        auto it = _index.find(PairKey(a->Seq, b->Seq));
        return it == _index.end() ? nullptr : &_touches[it->second];
    }
    std::vector<Touch>& All() { return _touches; }

private:
    std::vector<Touch> _touches;
    std::unordered_map<uint64_t, size_t> _index;
};

template <class Rec> class PairBook {
public:
    void Clear() { _pairs.clear(); }
    // Pairs leave silently (no end event): a collider removed, layers that stopped colliding.
    template <class Pred> void DropIf(Pred pred) { std::erase_if(_pairs, pred); }
    void Drop(const Rec* rec) {
        DropIf([&](const Pair<Rec>& p) { return p.A == rec || p.B == rec; });
    }

    // makeEvent(PairEvent, Rec* a, Rec* b, bool trigger, const Touch* touchOrNull) -> Event.
    template <class Touch, class Event, class MakeEvent>
    void Advance(TouchList<Rec, Touch>& touches, std::vector<Event>& out, MakeEvent makeEvent) {
        std::vector<Event> exits, enters, stays;
        std::vector<Pair<Rec>> kept;
        kept.reserve(_pairs.size() + touches.All().size());
        for (const Pair<Rec>& p : _pairs) {
            Touch* t = touches.Find(p.A, p.B);
            if (t && t->Trigger == p.Trigger) {
                t->Matched = true;
                stays.push_back(makeEvent(PairEvent::Stay, p.A, p.B, p.Trigger, t));
                kept.push_back(p);
            } else {
                exits.push_back(
                    makeEvent(PairEvent::Exit, p.A, p.B, p.Trigger, static_cast<const Touch*>(nullptr)));
            }
        }
        std::vector<Touch*> fresh;
        for (auto& t : touches.All())
            if (!t.Matched) fresh.push_back(&t);
        std::sort(fresh.begin(), fresh.end(), [](const Touch* x, const Touch* y) {
            return x->A->Seq != y->A->Seq ? x->A->Seq < y->A->Seq : x->B->Seq < y->B->Seq;
        });
        for (Touch* t : fresh) {
            kept.push_back(Pair<Rec>{t->A, t->B, t->Trigger});
            enters.push_back(
                makeEvent(PairEvent::Enter, t->A, t->B, t->Trigger, static_cast<const Touch*>(t)));
        }
        _pairs.swap(kept);
        for (auto* list : {&exits, &enters, &stays})
            for (auto& e : *list)
                out.push_back(std::move(e));
    }

private:
    std::vector<Pair<Rec>> _pairs; // the order they began in
};

} // namespace engine::physics
