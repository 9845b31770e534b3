#pragma once
// The dark glass of a paint stage. The brush paints dust into a layer under
// the glass, of the glass's own colour until dusted; the glass is clear only
// over the print's ridges, so the dust shows the print where it lands (and a
// faint haze elsewhere). Reveal fades the whole print in over it in 0.5 s.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <memory>

class FingerPrint_Screen : public engine::Component {
public:
    static constexpr float RevealSeconds = 0.5f;

    // The dust layer starts bare at the print's size; the glass and the
    // revealed print take the print.
    void InitScreen(const std::shared_ptr<engine::Texture2D>& texture);
    void Reveal();
    float RevealedAlpha() const;

    // The glass for a print: its colour where the print has no ridge, clear on the ridges.
    static std::shared_ptr<engine::Texture2D> GlassOver(const engine::Texture2D& print,
                                                        engine::Color32 glass);

    // ---- Template data ----
    engine::Ref<engine::PaintableTexture> _screen;
    engine::Ref<engine::MeshRenderer> _revealedMesh;
    // The glass over the dust; optional.
    engine::Ref<engine::MeshRenderer> _glass;
    // The bare dust layer has it too, so a ridge shows nothing until dust lands on it.
    engine::Color32 _glassColor{10, 13, 18, 225};

private:
    std::shared_ptr<engine::Material> RevealedMaterial();

    std::shared_ptr<engine::Material> _revealedMat;
    engine::Color _tempColor;
};
