#pragma once
// The scene's objects of every area, indexed by area, and the switching
// between areas: a colour button's click selects its area (peels its
// cover, switches its paintable and counter on, shows its tube and grows
// its button); the previous area's surface, counter, guide and tube go off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "minigames/SandPaint/SerializableObjects.h"

#include <vector>

namespace MiniGame::SandPaint::Scripts {

class ObjectInitializer : public engine::Component {
public:
    static constexpr float SelectedScale = 0.85f;
    static constexpr float DeselectedScale = 0.64f;
    static constexpr float ScaleSeconds = 0.25f;

    engine::Ref<engine::MeshRenderer> StrokeObject;
    std::vector<SerializableObjects::PaintableObject> PaintableObjects;
    std::vector<SerializableObjects::ButtonObject> ButtonObjects;
    std::vector<SerializableObjects::ColorTubeObject> _colorTubes;
    std::vector<SerializableObjects::BendingObject> BendingObjects;
    std::vector<SerializableObjects::SpriteParticleObject> ParticleObjects;
    engine::Ref<engine::ui::Image> Template;
    engine::Ref<engine::MeshRenderer> UITemplate;

    // Selects area index (a colour button's click); an index past the level's areas is logged and ignored.
    void Activator(int index);
    void OnAfterInstall();
    void Install();

    SerializableObjects::PaintableObject* CurrentPaintableObject() const { return _currentPaintable; }
    SerializableObjects::ColorTubeObject* CurrentColorTubeObject() const { return _currentTube; }
    SerializableObjects::ButtonObject* CurrentButtonObject() const { return _currentButton; }
    int CurrentIndex() const { return _currentIndex; }
    // The areas of the level being played (its buttons).
    int AreaCount() const { return int(ButtonObjects.size()); }

private:
    static void ScaleButton(SerializableObjects::ButtonObject* button, float scale);

    SerializableObjects::PaintableObject* _currentPaintable = nullptr;
    SerializableObjects::ColorTubeObject* _currentTube = nullptr;
    SerializableObjects::ButtonObject* _currentButton = nullptr;
    int _currentIndex = 0;
};

} // namespace MiniGame::SandPaint::Scripts
