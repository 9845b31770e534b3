#pragma once
// How much of a paintable texture differs from a reference. Texels count
// where the mask's alpha is above 0.5 (no mask: all of them); a texel is
// changed when any channel differs from the reference (default: the
// source) by more than Threshold. Measured in the painting pass in the
// first frame after it is switched on and in every frame with paint
// changes; both figures are 0 until then, and switching off keeps the last
// values. Masks and references of another size are sampled at the same UV.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/extras/PaintableTexture.h"

namespace engine {

class ChangeCounter : public Component {
public:
    ~ChangeCounter() override;
    Ref<PaintableTexture> Paintable;
    std::shared_ptr<Texture2D> Mask;
    std::shared_ptr<Texture2D> Reference;
    int Threshold = 8; // per channel, 0-255

    int ChangedCount() const { return _changed; }
    int MaskCount() const { return _mask; }
    // ChangedCount over MaskCount; 0 for an empty mask.
    float Ratio() const { return _mask > 0 ? float(_changed) / float(_mask) : 0.0f; }

    // Measures now when due (the painting pass calls it).
    void Tick();
    // Measures now, due or not.
    void Measure();

    static const std::vector<ChangeCounter*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _changed = 0;
    int _mask = 0;
    bool _due = false;
    uint32_t _seen = 0;
    const PaintableTexture* _seenTarget = nullptr;
};

} // namespace engine
