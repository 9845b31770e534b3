#pragma once
namespace heist::content::sandpaint {
// SandPaint has no minigame kind: it registers for the test harness only.
void RegisterSandPaintContent();
} // namespace heist::content::sandpaint
