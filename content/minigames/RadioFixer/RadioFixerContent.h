#pragma once
// Registers SpectrumFixer with the content: its types, its template, its
// level count and its scripted player. Idempotent.
namespace heist::content::spectrumfixer {

void RegisterSpectrumFixerContent();

} // namespace heist::content::spectrumfixer
