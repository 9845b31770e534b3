/*
 * Gives the level's scene objects a small, null-tolerant interface. Each record looks up its
 * components once, in Fetch or in a constructor, and keeps them as references; later calls test
 * the reference and do nothing if the component is absent. Tubes and the peel-off cover also drive
 * animation, particles and tweens from here.
 */
#include "minigames/SandPaint/SerializableObjects.h"

#include "engine/extras/ParticleHitPainter.h"
#include "engine/tween/Tween.h"
#include "minigames/SandPaint/LevelComponents.h"

namespace MiniGame::SandPaint::Scripts::SerializableObjects {

using engine::Ref;

// Call again after Object changes, since the cached components stay those of the earlier object. A
// null Object leaves the old references in place.
void PaintableObject::Fetch() {
    auto* go = Object.Get();
    if (!go) return;
    _texture = go->GetComponent<engine::PaintableTexture>();
    _counter = go->GetComponent<engine::ChangeCounter>();
    _surface = go->GetComponent<engine::PaintableSurface>();
    _guide = go->GetComponentInChildren<GuideSticker>(true);
}

void PaintableObject::RunValidate() {
    for (auto& step : Validate)
        if (step) step();
}

void PaintableObject::SetCounterOn(bool on) {
    if (auto* counter = _counter.Get()) counter->SetEnabled(on);
}

void PaintableObject::SetSurfaceOn(bool on) {
    if (auto* surface = _surface.Get()) surface->SetEnabled(on);
}

void PaintableObject::ShowGuide(bool shown) {
    if (auto* guide = _guide.Get()) guide->GetGameObject()->SetActive(shown);
}

ColorTubeObject::ColorTubeObject(engine::GameObject* instance) {
    if (!instance) return;
    _handler = instance->GetComponent<ColorTubeHandler>();
    // The particle system is found through the hit painter beside it, so a particle system without
    // a painter is not picked up.
    if (auto* painter = instance->GetComponentInChildren<engine::ParticleHitPainter>(true))
        _particles = painter->GetComponent<engine::ParticleSystem>();
    if (auto* handler = _handler.Get(); handler && handler->InnerTube())
        _animator = handler->InnerTube()->GetComponent<engine::Animator>();
    // The rate is kept for the press; a tube nobody pressed pours nothing.
    SetEmission(0);
    // Goes through _handler, so it has to come after the handler lookup above.
    ShowInner(false);
}

void ColorTubeObject::SetEmission(float rate) {
    if (auto* particles = _particles.Get()) particles->Emission.RateOverTime = rate;
}

void ColorTubeObject::ShowInner(bool shown) {
    if (auto* handler = _handler.Get()) handler->SetState(shown);
}

void ColorTubeObject::OnTubeStartWorking() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(ShakeTrigger);
    // Uses the stored rate, so a change to _emissionRate takes effect at the next start. Stopping
    // sets the emission to 0 but leaves the stored rate alone.
    SetEmission(_emissionRate);
}

void ColorTubeObject::OnTubeStopWorking() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(StopTrigger);
    SetEmission(0);
}

ButtonObject::ButtonObject(engine::GameObject* instance) {
    Object = instance;
    // A null instance gives a record whose references are all empty.
    if (!instance) return;
    Button = instance->GetComponent<engine::ui::Button>();
    if (auto* selection = instance->GetComponent<SelectionButton>()) _image = selection->TubeImage;
}

void BendingObject::Bend() {
    if (_isBend) return;
    // Set before the bender is looked up, so a call without a bender also uses up the one peel.
    _isBend = true;
    auto* bender = Bender.Get();
    if (!bender) return;
    // The tween ends 1.5 s later, when the bender may be gone. The callback therefore holds a
    // reference and checks it again instead of keeping a raw pointer.
    Ref<engine::GameObject> self(bender);
    engine::Tween::MoveX(Ref<engine::Transform>(bender->GetTransform()), BendX, PeelSeconds)
        .SetOnComplete([self] {
            auto* b = self.Get();
            // Switches off the parent, which takes the bender and its siblings out of view
            // together.
            if (b && b->Parent()) b->Parent()->SetActive(false);
        });
}

void BendingObject::SetActive(bool value) {
    if (auto* upper = UpperSurface.Get()) upper->GetGameObject()->SetActive(value);
    if (auto* below = BelowSurface.Get()) below->GetGameObject()->SetActive(value);
    if (auto* bender = Bender.Get()) bender->SetActive(value);
}

} // namespace MiniGame::SandPaint::Scripts::SerializableObjects
