#pragma once
// Registers PhonePassword with the content: its types, its minigame
// template (one layout), and its scripted player. Idempotent.
namespace heist::content::phonepassword {

void RegisterPhonePasswordContent();

} // namespace heist::content::phonepassword
