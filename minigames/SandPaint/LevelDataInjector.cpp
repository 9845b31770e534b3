/*
 * Fills ObjectInitializer's lists and scene objects from the chosen level. SetCurrentLevelData has
 * to come before OnInjection, which does nothing without a level or an initializer. One index ties
 * an area together: its paintable, cover, particles, stickers, tube and button are all matched by
 * position, so the order of each list matters. Install comes last and selects the first area from
 * what was put in place.
 */
#include "minigames/SandPaint/LevelDataInjector.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "minigames/SandPaint/LevelComponents.h"
#include "minigames/SandPaint/ObjectInitializer.h"

namespace MiniGame::SandPaint::Scripts {

using namespace SerializableObjects;

namespace {
std::shared_ptr<engine::Texture2D> TextureOf(const std::shared_ptr<engine::Sprite>& sprite) {
    // A missing sprite gives a null texture, which SetMainTexture still writes to the material, so
    // the previous picture does not stay on it.
    return sprite ? sprite->Texture() : nullptr;
}
void SetMainTexture(engine::MeshRenderer* renderer, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!renderer) return;
    if (auto material = renderer->Material()) material->SetMainTexture(TextureOf(sprite));
}
} // namespace

void LevelDataInjector::SetCurrentLevelData(int levelIndex) {
    // Keeps the number as it was asked for, before wrapping; InjectStickers logs this one.
    LevelIndex = levelIndex;
    // Cleared first, so that with an empty list OnInjection finds no level rather than building
    // the previous one again.
    _currentLevelData = nullptr;
    if (LevelData.empty()) {
        engine::Log::Error("LevelDataInjector: no level data; nothing to build");
        return;
    }
    int count = int(LevelData.size());
    // The second remainder handles negative numbers: with 3 levels, 5 becomes 2, and -1 becomes -1
    // + 3 = 2.
    int index = ((levelIndex % count) + count) % count;
    if (index != levelIndex)
        engine::Log::Warning("LevelDataInjector: level {0} is past the {1} levels; playing level {2}",
                             levelIndex, count, index);
    _currentLevelData = LevelData[size_t(index)];
}

void LevelDataInjector::OnInjection() {
    auto* init = _objectInitializer.Get();
    const PaintableLevelData* level = _currentLevelData.get();
    if (!init || !level) return;
    InjectStickers(*level);
    if (auto* image = init->Template.Get()) image->Sprite = level->TemplateImage;
    SetMainTexture(init->UITemplate.Get(), level->TemplateImage);
    InjectTubes(*level);
    SetMainTexture(init->StrokeObject.Get(), level->StrokeSticker);
    InjectButtons(*level);
    // Must follow InjectTubes and InjectButtons: Install stores pointers to the first elements of
    // the lists that those two replace.
    init->Install();
}

void LevelDataInjector::InjectStickers(const PaintableLevelData& level) {
    auto& init = *_objectInitializer.Get();
    for (auto& paintable : init.PaintableObjects) {
        paintable.Fetch();
        // The callback keeps the element's address, so PaintableObjects must not grow or be
        // reordered while the callback can still run.
        PaintableObject* self = &paintable;
        paintable.Validate.push_back([self] {
            auto* counter = self->Counter();
            auto* texture = self->Texture();
            if (!counter || !texture) return;
            counter->Paintable = texture;
            counter->Mask = texture->SourceTexture();
            counter->Reference = texture->SourceTexture();
            // Counters start switched off; Install turns on the first area's and Activator the
            // others' as they are selected.
            counter->SetEnabled(false);
        });
    }
    size_t areas = size_t(level.AreaCount());
    if (areas > init.PaintableObjects.size() || areas > init.BendingObjects.size() ||
        areas > init.ParticleObjects.size() || areas > level.GuideStickers.size()) {
        engine::Log::Error(
            "LevelDataInjector: level {0} has {1} areas but the scene or its guides hold fewer", LevelIndex,
            areas);
        // Cuts the count to the shortest list, so the indexing below stays inside these four. A
        // level of 6 areas with 5 paintables and 4 covers gets 4 areas.
        areas = std::min({areas, init.PaintableObjects.size(), init.BendingObjects.size(),
                          init.ParticleObjects.size(), level.GuideStickers.size()});
    }
    for (size_t a = 0; a < areas; ++a) {
        PaintableObject& paintable = init.PaintableObjects[a];
        if (auto* go = paintable.Object.Get()) go->SetActive(true);
        BendingObject& cover = init.BendingObjects[a];
        cover.SetActive(true);
        // Has to precede RunValidate below, whose callback copies the texture's source into the
        // counter as both mask and reference.
        if (auto* texture = paintable.Texture()) texture->SetSourceFromSprite(level.PaintableStickers[a]);
        // The guide may not have woken yet: its renderer's own material is the one it will keep.
        if (auto* guide = paintable.Guide()) {
            auto* renderer =
                guide->Renderer.Get() ? guide->Renderer.Get() : guide->GetComponent<engine::MeshRenderer>();
            SetMainTexture(renderer, level.GuideStickers[a]);
        }
        SetMainTexture(cover.UpperSurface.Get(), level.GuideStickers[a]);
        SetMainTexture(cover.BelowSurface.Get(), level.GuideStickers[a]);
        if (auto* particles = init.ParticleObjects[a].ParticleSystem.Get())
            particles->Shape.Sprite = level.GuideStickers[a];
        paintable.RunValidate();
    }
}

void LevelDataInjector::InjectTubes(const PaintableLevelData& level) {
    auto& init = *_objectInitializer.Get();
    // Gathered in a local list and moved in whole, so the initializer's tubes are replaced rather
    // than added to, and a tube's position stays its area index.
    std::vector<ColorTubeObject> tubes;
    for (auto& tube : level.Tubes) {
        engine::Ref<engine::GameObject> instance =
            engine::Instantiate(tube.ColorfulTube, TubeContainer.Get());
        tubes.emplace_back(instance.Get());
    }
    init._colorTubes = std::move(tubes);
}

void LevelDataInjector::InjectButtons(const PaintableLevelData& level) {
    auto& init = *_objectInitializer.Get();
    std::vector<engine::Color> colors;
    for (auto c : level.ButtonColors) {
        auto it = level.ButtonColorMap.find(c);
        // A colour missing from the map becomes white instead of being left out, which would shift
        // the later buttons onto the wrong areas.
        colors.push_back(it == level.ButtonColorMap.end() ? engine::Color::White() : it->second);
    }
    std::vector<ButtonObject> buttons;
    for (size_t i = 0; i < colors.size(); ++i) {
        engine::Ref<engine::GameObject> instance = engine::Instantiate(level.Button, ButtonContainer.Get());
        buttons.emplace_back(instance.Get());
    }
    // The size of this list is what AreaCount reports, so the level's ButtonColors decide how many
    // areas can be selected.
    init.ButtonObjects = std::move(buttons);
    engine::Ref<ObjectInitializer> owner(&init);
    for (size_t i = 0; i < init.ButtonObjects.size(); ++i) {
        auto& button = init.ButtonObjects[i];
        if (auto* image = button._image.Get()) image->Color = colors[i];
        if (auto* b = button.Button.Get()) {
            int index = int(i);
            // The click holds its own copy of the index and a Ref to the initializer, which is
            // looked up again at each click, so a click after its destruction does nothing.
            b->OnClick.AddListener([owner, index] {
                if (auto* o = owner.Get()) o->Activator(index);
            });
        }
    }
}

} // namespace MiniGame::SandPaint::Scripts
