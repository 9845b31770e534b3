/*
 * Declares the records through which area, tube, button and cover are handled. They keep
 * references to scene components instead of owning them, so an accessor can return null and
 * callers must check. An area is filled by assigning Object and calling Fetch, while tubes and
 * buttons are filled by their constructors.
 */
#pragma once
// The per-area records the object initializer owns: the paintable area, a
// sand tube made for the level, a colour button, the peel-off cover and the
// area's sprite-shaped particle effect.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/extras/ChangeCounter.h"
#include "engine/extras/PaintableSurface.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "minigames/SandPaint/LevelComponents.h"

#include <functional>
#include <vector>

namespace MiniGame::SandPaint::Scripts::SerializableObjects {

// One paintable area, whose counting, painting surface and guide can be switched independently of
// each other.
class PaintableObject {
public:
    engine::Ref<engine::GameObject> Object;
    // Steps that RunValidate calls in the order they were added.
    std::vector<std::function<void()>> Validate;

    // Takes the paintable texture, change counter, surface and guide from Object.
    void Fetch();
    void RunValidate();

    // The four accessors return null until Fetch has run, and afterwards for a component that
    // Object lacks.
    engine::PaintableSurface* Paintable() const { return _surface.Get(); }
    engine::PaintableTexture* Texture() const { return _texture.Get(); }
    engine::ChangeCounter* Counter() const { return _counter.Get(); }
    GuideSticker* Guide() const { return _guide.Get(); }

    // Turns off the counter component alone; the surface has its own switch.
    void SetCounterOn(bool on);
    void SetSurfaceOn(bool on);
    void ShowGuide(bool shown);

private:
    engine::Ref<engine::PaintableTexture> _texture;
    engine::Ref<engine::ChangeCounter> _counter;
    engine::Ref<engine::PaintableSurface> _surface;
    engine::Ref<GuideSticker> _guide;
};

// One sand tube. Start and stop pair an animator trigger with an emission change, so use them
// rather than SetEmission when the tube should also shake.
class ColorTubeObject {
public:
    static constexpr float EmissionRate = 200.0f;
    // Trigger names must match the parameters in the tube's animator controller.
    static constexpr const char* ShakeTrigger = "Shake";
    static constexpr const char* StopTrigger = "Stop";

    // A default tube has no components, and its methods then have no effect.
    ColorTubeObject() = default;
    explicit ColorTubeObject(engine::GameObject* instance);

    void OnTubeStartWorking();
    void OnTubeStopWorking();
    void SetEmission(float rate);
    void ShowInner(bool shown);

    ColorTubeHandler* Handler() const { return _handler.Get(); }
    engine::ParticleSystem* Particles() const { return _particles.Get(); }
    engine::Animator* Animator() const { return _animator.Get(); }
    // The rate poured while working, kept apart from the current emission so that stopping does
    // not lose it.
    float _emissionRate = EmissionRate;

private:
    engine::Ref<ColorTubeHandler> _handler;
    engine::Ref<engine::ParticleSystem> _particles;
    engine::Ref<engine::Animator> _animator;
};

// A colour button made for the level, with the image taken from its SelectionButton.
class ButtonObject {
public:
    ButtonObject() = default;
    explicit ButtonObject(engine::GameObject* instance);

    engine::Ref<engine::GameObject> Object;
    engine::Ref<engine::ui::Button> Button;
    // Stays empty when the instance has no SelectionButton.
    engine::Ref<engine::ui::Image> _image;
};

// The cover that slides away once. Bend moves it and then hides its parent, while SetActive
// switches the two surfaces and the bender at once.
class BendingObject {
public:
    static constexpr float PeelX = 3.0f;
    static constexpr float PeelSeconds = 1.5f;

    engine::Ref<engine::GameObject> Bender;
    engine::Ref<engine::MeshRenderer> UpperSurface;
    engine::Ref<engine::MeshRenderer> BelowSurface;
    // Template data: the world x the bender is moved to.
    float BendX = PeelX;
    // Latched by the first Bend and not cleared by SetActive, so showing the cover again does not
    // make it peelable again.
    bool _isBend = false;

    void Bend();
    void SetActive(bool value);
};

class SpriteParticleObject {
public:
    engine::Ref<engine::ParticleSystem> ParticleSystem;
};

} // namespace MiniGame::SandPaint::Scripts::SerializableObjects
