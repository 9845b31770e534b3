/*
 * Creates a centred bold TextMesh under the parent and sizes it from a wanted letter height.
 */
#include "content/screens/WorldLabel.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "content/screens/ScreenStyle.h"

namespace heist::content::screens {

engine::TextMesh* WorldLabel(engine::GameObject* parent, const std::string& name, const engine::Vector3& at,
                             float pitch, float height, const engine::Color& color, const std::string& text) {
    engine::GameObject* go = art::Node(name, parent, at, engine::Vector3(pitch, 0, 0));
    auto* label = go->AddComponent<engine::TextMesh>();
    label->Text = text;
    label->FontSize = 48;
    // Divides the fixed font size back out, so 48 here and above must change together. A height of
    // 0.6 gives a character size of 0.125.
    label->CharacterSize = height * 10.0f / 48.0f;
    label->Anchor = engine::TextAnchor::MiddleCenter;
    label->Alignment = engine::TextAlignment::Center;
    label->Color = color;
    label->Font = Bold();
    return label;
}

} // namespace heist::content::screens
