#pragma once
// Cloud messaging: initialised, and nothing more.
namespace Tesselark::Quillgate::Production {

class FCMManager {
public:
    void Initialize() {}
};

} // namespace Tesselark::Quillgate::Production
