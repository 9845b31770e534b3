#pragma once
namespace heist::content::thiefrunner {
// ThiefRunner's template, levels and scripted player (idempotent).
void RegisterThiefRunnerContent();
} // namespace heist::content::thiefrunner
