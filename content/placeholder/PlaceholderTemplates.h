#pragma once
// One placeholder template per minigame kind, registered as
// "Placeholder.<Kind>": an inactive root carrying the placeholder minigame,
// its camera and a full-screen card that names the kind.
#include "engine/core/Template.h"
#include "game/Managers/MiniGameTypes.h"

#include <string>

namespace heist::content {

std::string PlaceholderTemplateName(Managers::MiniGameTypes kind);
engine::Template MakePlaceholderTemplate(Managers::MiniGameTypes kind);
// Registers the 33 templates; idempotent.
void RegisterPlaceholderTemplates();

} // namespace heist::content
