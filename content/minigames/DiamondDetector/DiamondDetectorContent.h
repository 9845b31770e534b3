#pragma once
// Registers DiamondDetector and its real-or-fake variant with the content:
// their types, templates, levels and scripted player. Idempotent.
namespace heist::content::diamonddetector {

void RegisterDiamondDetectorContent();

} // namespace heist::content::diamonddetector
