#pragma once
namespace heist::content::lasercutter {

// LaserCutter's templates, levels and scripted player; idempotent.
void RegisterLaserCutterContent();

} // namespace heist::content::lasercutter
