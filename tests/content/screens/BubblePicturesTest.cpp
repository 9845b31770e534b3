// The bubbles and the key slots as a player sees them over a level, on a
// tall and a squarer phone: both money bubbles and the key bubble drifting
// in front of the card, two of the three key slots lit under the money.
#include "game/Managers/GameDataManager.h"
#include "screens/Overlays/Floating3DItemOverlayUI.h"
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"
#include "tests/content/screens/ScreenPictureSupport.h"

namespace heist::testing {
namespace {

using Handler = UI::Overlays::Floating3DItemOverlayUIsHandler;

struct Shape {
    const char* Name;
    int Width, Height;
};

class BubblePicture : public ScreenPictures, public ::testing::WithParamInterface<Shape> {
protected:
    // Stops the overlay's bubble at a point of the rectangle (0..1 from the bottom left).
    static void Place(OverlayTypes type, float x, float y) {
        UI().OpenOverlay(type);
        auto* element = UI().GetOverlayUI<UI::Overlays::Floating3DItemOverlayUI>(type)
                            ->Floating3DItemOverlayUiElement.Get();
        element->StopFloating();
        engine::Vector3 tl = Handler::ViewportTopLeft(), br = Handler::ViewportBottomRight();
        element->GetTransform()->SetPosition(
            engine::Vector3(tl.x + (br.x - tl.x) * x, br.y + (tl.y - br.y) * y, tl.z));
    }
};

TEST_P(BubblePicture, BubblesAndLitKeySlotsOverALevel) {
    Start(GetParam().Width, GetParam().Height);
    if (IsSkipped() || HasFatalFailure()) return;
    auto* data = Managers::GameDataManager::Instance();
    data->OnRewardedKeyBubblePopped();
    data->OnRewardedKeyBubblePopped();
    UI().OpenOverlay(OverlayTypes::KeySlotsRect3DOverlayUI);
    Place(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI, 0.22f, 0.72f);
    Place(OverlayTypes::Floating3DRewardedSecondaryMoneyOverlayUI, 0.8f, 0.58f);
    Place(OverlayTypes::Floating3DRewardedKeyOverlayUI, 0.3f, 0.38f);
    H.Seconds(0.6);
    Expect(GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BubblePicture,
                         ::testing::Values(Shape{"bubbles_9x16", 360, 640}, Shape{"bubbles_3x4", 480, 640}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace heist::testing
