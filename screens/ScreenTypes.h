#pragma once
// Registers the screens' types by their full names, with the methods their
// animations call by name. Idempotent.
namespace UI {

void RegisterScreenTypes();

} // namespace UI
