#pragma once
namespace heist::content::safeexplode {

// SafeExplode's templates, levels and scripted player; idempotent.
void RegisterSafeExplodeContent();

} // namespace heist::content::safeexplode
