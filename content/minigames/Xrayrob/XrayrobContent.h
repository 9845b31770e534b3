#pragma once
namespace heist::content::xrayrob {
// Xrayrob's template, room and scripted player; idempotent.
void RegisterXrayrobContent();
} // namespace heist::content::xrayrob
