#pragma once
// The rating service the rate-us prompt calls.
namespace Tesselark::Quillgate {

class IRatingSystem {
public:
    virtual ~IRatingSystem() = default;
    // The in-app review request.
    virtual void Rate() = 0;
    // Opens the store page of the game.
    virtual void OpenRatePage() = 0;
};

} // namespace Tesselark::Quillgate
