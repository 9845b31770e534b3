#pragma once
namespace heist::content::waterpipe {

// WaterPipe's template, its grids and its scripted player; idempotent.
void RegisterWaterPipeContent();

} // namespace heist::content::waterpipe
