#pragma once
// One level's authored data: per area its sand tube, paintable sticker,
// guide sticker and button colour; the outline, the reference picture and
// the colour-button template for the whole level.
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <vector>

namespace MiniGame::SandPaint::Scripts {

class PaintableLevelData {
public:
    enum class ButtonColor : int {
        Black = 0,
        Blue = 1,
        Green = 2,
        LightPurple = 3,
        DarkPurple = 4,
        DarkRed = 5,
        Yellow = 6,
        Skin = 7,
        DarkSkin = 8,
        DarkBlue = 9,
        DarkYellow = 10,
        LightRed = 11,
        Pink = 12,
    };
    static constexpr int ButtonColorCount = 13;

    struct Tube {
        engine::Template ColorfulTube;
    };

    PaintableLevelData();

    int LevelIndex = 0;
    std::vector<Tube> Tubes;
    std::vector<std::shared_ptr<engine::Sprite>> PaintableStickers;
    std::vector<std::shared_ptr<engine::Sprite>> GuideStickers;
    std::shared_ptr<engine::Sprite> StrokeSticker;
    std::shared_ptr<engine::Sprite> TemplateImage;
    // The colour button's template (its root carries a SelectionButton).
    engine::Template Button;
    std::vector<ButtonColor> ButtonColors;
    std::map<ButtonColor, engine::Color> ButtonColorMap;

    std::shared_ptr<engine::Texture2D> PreviewTexture() const;
    void SetPreviewTexture(std::shared_ptr<engine::Texture2D> texture) {
        _previewTexture = std::move(texture);
    }

    int AreaCount() const { return int(PaintableStickers.size()); }

    // The table every level starts with.
    static const std::map<ButtonColor, engine::Color>& DefaultColors();

private:
    std::shared_ptr<engine::Texture2D> _previewTexture;
};

} // namespace MiniGame::SandPaint::Scripts
