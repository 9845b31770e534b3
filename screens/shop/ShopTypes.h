#pragma once
// Registers the shop's types by their full names, with the methods their
// animations call by name. Idempotent.
namespace ShopMeta {

void RegisterShopTypes();

} // namespace ShopMeta
