#pragma once
// Registers MoneyGun with the content: its types, its showroom template, its
// one layout and its scripted player. Idempotent.
namespace heist::content::moneygun {

void RegisterMoneyGunContent();

} // namespace heist::content::moneygun
