#pragma once
// Registers CollectUnnoticed with the content: types, template, level count
// and the scripted player. Idempotent.
namespace heist::content::collectunnoticed {

void RegisterCollectUnnoticedContent();

} // namespace heist::content::collectunnoticed
