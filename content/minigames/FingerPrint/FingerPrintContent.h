#pragma once
namespace heist::content::fingerprint {
// FingerPrint's template, levels and scripted player; idempotent.
void RegisterFingerPrintContent();
} // namespace heist::content::fingerprint
