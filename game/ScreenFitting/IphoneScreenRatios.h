#pragma once
// The three screen classes a minigame camera is fitted for.
enum class IphoneAspectRatios { Default = 0, IphoneXXsXrXsMax = 1, AllIpads = 2 };

const char* NameOf(IphoneAspectRatios ratio);
