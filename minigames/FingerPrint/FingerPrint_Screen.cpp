/*
 * Builds the layers of a paint stage's screen from one print and later fades the full print in.
 * InitScreen prepares the dust, the glass and the hidden print; Reveal then animates only the
 * alpha of the revealed material.
 */
#include "minigames/FingerPrint/FingerPrint_Screen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

std::shared_ptr<engine::Texture2D> FingerPrint_Screen::GlassOver(const engine::Texture2D& print,
                                                                 engine::Color32 glass) {
    auto out = std::make_shared<engine::Texture2D>(print.Width(), print.Height(), glass);
    engine::Color32 clear(glass.r, glass.g, glass.b, 0);
    // An alpha of 128 counts as ridge and turns clear, while 127 keeps the glass. Clear texels
    // keep the glass's red, green and blue, so only the alpha differs.
    for (int y = 0; y < print.Height(); ++y)
        for (int x = 0; x < print.Width(); ++x)
            if (print.GetPixel(x, y).a > 127) out->SetPixel(x, y, clear);
    out->Apply();
    return out;
}

// Looked up on first use and kept, so later colour changes reach the same material. Stays null
// while there is no mesh.
std::shared_ptr<engine::Material> FingerPrint_Screen::RevealedMaterial() {
    if (!_revealedMat)
        if (auto* mesh = _revealedMesh.Get()) _revealedMat = mesh->Material();
    return _revealedMat;
}

void FingerPrint_Screen::InitScreen(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) return;
    // The dust layer is fully opaque, whatever alpha the glass itself has.
    if (auto* dust = _screen.Get())
        dust->SetSourceTexture(std::make_shared<engine::Texture2D>(
            texture->Width(), texture->Height(),
            engine::Color32(_glassColor.r, _glassColor.g, _glassColor.b, 255)));
    if (auto* glass = _glass.Get()) {
        auto material = glass->Material();
        material->SetMainTexture(GlassOver(*texture, _glassColor));
    }
    if (auto material = RevealedMaterial()) {
        material->SetMainTexture(texture);
        // The colour is read back so that only its alpha changes; 0 hides the print until Reveal.
        _tempColor = material->Color();
        _tempColor.a = 0.0f;
        material->SetColor(_tempColor);
    }
}

void FingerPrint_Screen::Reveal() {
    auto material = RevealedMaterial();
    if (!material) return;
    _tempColor = material->Color();
    engine::Ref<FingerPrint_Screen> self(this);
    engine::Tween::Value(engine::Ref<engine::Object>(GetGameObject()), 0.0f, 1.0f, RevealSeconds,
                         [self](float v) {
                             // The tween may outlive the screen, so each step looks it up again.
                             auto* me = self.Get();
                             if (!me || !me->_revealedMat) return;
                             me->_tempColor.a = v;
                             me->_revealedMat->SetColor(me->_tempColor);
                         });
}

// Reads only the kept material, so the result is 0 until InitScreen or Reveal has fetched it.
float FingerPrint_Screen::RevealedAlpha() const {
    return _revealedMat ? _revealedMat->Color().a : 0.0f;
}
