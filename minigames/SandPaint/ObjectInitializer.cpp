/*
 * Keeps one current paintable, tube and button, set by Install to the first of each list and moved
 * by Activator. These are pointers into the vectors, so after the lists are filled or replaced
 * Install has to run again before the pointers are used. An empty list gives a null pointer, which
 * later steps test for.
 */
#include "minigames/SandPaint/ObjectInitializer.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace MiniGame::SandPaint::Scripts {

using namespace SerializableObjects;

void ObjectInitializer::ScaleButton(ButtonObject* button, float scale) {
    auto* go = button ? button->Object.Get() : nullptr;
    if (!go) return;
    engine::Tween::Scale(engine::Ref<engine::Transform>(go->GetTransform()), engine::Vector3::One() * scale,
                         ScaleSeconds)
        .SetEase(engine::Ease::OutBack);
}

void ObjectInitializer::Install() {
    _currentPaintable = PaintableObjects.empty() ? nullptr : &PaintableObjects.front();
    _currentTube = _colorTubes.empty() ? nullptr : &_colorTubes.front();
    _currentButton = ButtonObjects.empty() ? nullptr : &ButtonObjects.front();
    // The first tube's inner model stays hidden until OnAfterInstall shows it.
    if (_currentTube) _currentTube->ShowInner(false);
    if (_currentPaintable) _currentPaintable->SetCounterOn(true);
    ScaleButton(_currentButton, SelectedScale);
    if (!BendingObjects.empty()) BendingObjects.front().Bend();
}

void ObjectInitializer::OnAfterInstall() {
    if (_currentTube) _currentTube->ShowInner(true);
}

void ObjectInitializer::Activator(int index) {
    // _currentIndex starts at 0, matching the area Install selects, so a click on the first button
    // before any switch changes nothing.
    if (index == _currentIndex) return;
    int areas = AreaCount();
    // Checked before anything is touched, so a refused index leaves the current area whole. With 3
    // buttons but 2 tubes, index 2 is refused.
    if (index < 0 || index >= areas || size_t(index) >= PaintableObjects.size() ||
        size_t(index) >= _colorTubes.size() || size_t(index) >= BendingObjects.size()) {
        engine::Log::Error("ObjectInitializer: area {0} is not one of the level's {1}; ignored", index,
                           areas);
        return;
    }
    BendingObjects[size_t(index)].Bend();

    PaintableObject& next = PaintableObjects[size_t(index)];
    next.SetCounterOn(true);
    next.ShowGuide(true);
    next.SetSurfaceOn(true);
    // The address test keeps an area that is already current from being switched off just after it
    // was switched on.
    if (_currentPaintable && _currentPaintable != &next) {
        _currentPaintable->SetSurfaceOn(false);
        _currentPaintable->SetCounterOn(false);
        _currentPaintable->ShowGuide(false);
    }
    _currentPaintable = &next;

    ColorTubeObject& tube = _colorTubes[size_t(index)];
    tube.ShowInner(true);
    if (_currentTube && _currentTube != &tube) {
        _currentTube->ShowInner(false);
        // Hiding the inner model is not relied on to stop the flow, as the switch can come in the
        // middle of a press.
        _currentTube->SetEmission(0);
    }
    _currentTube = &tube;

    ButtonObject& button = ButtonObjects[size_t(index)];
    ScaleButton(&button, SelectedScale);
    if (_currentButton && _currentButton != &button) ScaleButton(_currentButton, DeselectedScale);
    _currentButton = &button;

    // Set last, so CurrentIndex changes only once the surface, tube and button have all been
    // switched.
    _currentIndex = index;
}

} // namespace MiniGame::SandPaint::Scripts
