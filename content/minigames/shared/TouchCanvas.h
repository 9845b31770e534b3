#pragma once
// The touch layer of a minigame that takes the finger anywhere on screen: a
// canvas scaled from 1080x1920 with a full-screen raycast target that draws
// nothing and the pointer relay on it (the minigame adds its input there),
// and a hint near the bottom that leaves at the player's first drag.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "minigames/LitterBox/LitterBoxInputManager.h"

#include <string>

namespace heist::content::art {

class TouchArea : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

// Hides its object at the first drag of the input it is given.
class DragHint : public engine::Component {
public:
    using Input = MiniGame::LitterBox_Minigame::LitterBox_Scripts::LitterBoxInputManager;

    void Start() override;
    engine::Ref<Input> _input;

private:
    void OnDrag(const engine::PointerEventData&);
};

struct TouchCanvas {
    engine::ui::Canvas* Canvas = nullptr;
    // Carries the touch area and the pointer relay.
    engine::GameObject* Input = nullptr;
};

// A canvas scaled from 1080x1920, matching width and height halfway.
engine::ui::Canvas* BuildScaledCanvas(engine::GameObject* parent, int sortingOrder = -10);

TouchCanvas BuildTouchCanvas(engine::GameObject* parent, int sortingOrder = -10);

// A dark band with the text, above the banner's band at the bottom.
engine::GameObject* BuildDragHint(const TouchCanvas& canvas, const std::string& text, DragHint::Input* input);

} // namespace heist::content::art
