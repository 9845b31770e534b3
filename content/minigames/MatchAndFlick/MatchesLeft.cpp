/*
 * Builds a centred row of match icons and keeps it in step with the controller every frame. The
 * builder gives the component its controller and its icons in left-to-right order, so Update only
 * has to switch icons by index and matches vanish from the right end. With no controller to read,
 * the row stays as it was.
 */
#include "content/minigames/MatchAndFlick/MatchesLeft.h"

#include "content/screens/ScreenStyle.h"
#include "engine/ui/RectTransform.h"
#include "minigames/MatchAndFlick/MatchAndFlickController.h"

namespace heist::content::matchandflick {

namespace st = heist::content::screens;

void MatchesLeft::Update() {
    auto* controller = Controller.Get();
    if (!controller) return;
    // The match in flight is spent already.
    auto* player = controller->Player();
    // With three shots remaining and one match in flight, left is 2: icons 0 and 1 show and icon 2
    // is off.
    int left = controller->RemainShoots() - (player && player->Flying() ? 1 : 0);
    for (size_t i = 0; i < Icons.size(); ++i)
        if (auto* icon = Icons[i].Get(); icon && icon->ActiveSelf() != (int(i) < left))
            icon->SetActive(int(i) < left);
}

MatchesLeft*
BuildMatchesLeft(engine::GameObject* canvas, int count,
                 MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts::MatchAndFlickController* c) {
    constexpr float Gap = 56.0f;
    constexpr float StickWidth = 16.0f, StickHeight = 76.0f, HeadSize = 30.0f;
    // The plate grows with the count and leaves a margin at both ends: three matches give 208.
    float width = Gap * float(count) + 40.0f;
    // Just below the HUD's level pill.
    auto* row = st::Node(canvas, "MatchesLeft", {0.5f, 1.0f}, {0, -250}, {width, 110});
    st::AddImage(row->GetGameObject(), engine::Color(0.05f, 0.06f, 0.09f, 0.55f),
                 st::RoundedBox(width, 110, 40));
    auto* counter = row->GetGameObject()->AddComponent<MatchesLeft>();
    counter->Controller = c;
    for (int i = 0; i < count; ++i) {
        // Spaces the icons evenly about the row's centre: three matches sit at x = -56, 0 and 56.
        float x = -Gap * 0.5f * float(count - 1) + Gap * float(i);
        auto* icon = st::Node(row->GetGameObject(), "Match", {0.5f, 0.5f}, {x, 0}, {HeadSize, 100});
        st::AddImage(
            st::Node(icon->GetGameObject(), "Stick", {0.5f, 0.5f}, {0, -8}, {StickWidth, StickHeight})
                ->GetGameObject(),
            engine::Color(0.93f, 0.82f, 0.58f, 1.0f), st::RoundedBox(StickWidth, StickHeight, 6));
        st::AddImage(st::Node(icon->GetGameObject(), "Head", {0.5f, 0.5f}, {0, 32}, {HeadSize, HeadSize})
                         ->GetGameObject(),
                     engine::Color(0.85f, 0.12f, 0.10f, 1.0f), st::Disc());
        counter->Icons.emplace_back(icon->GetGameObject());
    }
    return counter;
}

} // namespace heist::content::matchandflick
