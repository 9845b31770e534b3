#pragma once
// Registers SpyDart with the content: its types, its corridor template, its
// one layout and its scripted players (through the gaps, or into the first
// crate). Idempotent.
namespace heist::content::spydart {

void RegisterSpyDartContent();

} // namespace heist::content::spydart
