/*
 * Forwards the static calls to one shared pipeline and its device, and keeps the material slots of
 * each renderer component. Components enter a registry when constructed and leave it when
 * destroyed. Two parallel lists hold a material and an owned flag per slot: the shared setters
 * clear the flag, and the first Material or Materials call on an unowned slot replaces it with a
 * private copy and sets it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/detail/Registry.h"
#include "engine/render/detail/RenderPipeline.h"

namespace engine {

// ---- The back end ----

RenderResult Renderer::Initialize(RenderBackend backend, int width, int height) {
    return detail::Pipeline().Initialize(backend, width, height);
}
void Renderer::Shutdown() {
    detail::Pipeline().Shutdown();
}
bool Renderer::IsInitialized() {
    return detail::Pipeline().IsInitialized();
}
RenderBackend Renderer::Backend() {
    return detail::Pipeline().Backend();
}
void Renderer::RenderFrame() {
    detail::Pipeline().RenderFrame();
}

Image Renderer::CaptureFrame() {
    // Without a device the result is an empty image, which Screenshot reports as a failed
    // read-back.
    auto* device = detail::Device();
    return device ? device->Capture() : Image();
}

Image Renderer::CaptureTexture(const RenderTexture& texture) {
    auto* device = detail::Device();
    return device ? device->CaptureTexture(texture) : Image();
}

// The checks run from the general to the specific, so the caller gets the most useful reason: not
// started, no pixels on this back end, then a failed read-back. An error from writing the PNG is
// passed on as it is.
RenderResult Renderer::Screenshot(const std::string& path) {
    auto& p = detail::Pipeline();
    if (!p.IsInitialized()) return RenderResult::Failure("no screenshot: the renderer is not started");
    if (p.Backend() == RenderBackend::Null)
        return RenderResult::Failure(
            "no screenshot: the null renderer draws no pixels (use --render=offscreen)");
    // Renders only if no frame exists yet. Otherwise the last frame is saved, even if the scene
    // has changed since.
    if (p.FramesRendered() == 0) p.RenderFrame();
    Image image = CaptureFrame();
    if (image.Empty()) return RenderResult::Failure("no screenshot: the frame could not be read back");
    return image.SavePng(path);
}

const std::vector<RenderRecord>& Renderer::Records() {
    return detail::Pipeline().Records();
}
int Renderer::FramesRendered() {
    return detail::Pipeline().FramesRendered();
}

void Renderer::AddOverlayPass(std::string name, std::function<void(DrawList&)> fill, int order) {
    detail::Pipeline().AddOverlayPass(std::move(name), std::move(fill), order);
}
void Renderer::RemoveOverlayPass(const std::string& name) {
    detail::Pipeline().RemoveOverlayPass(name);
}
void Renderer::AddCameraPass(std::string name, std::function<void(Camera&, DrawList&)> fill, int order) {
    detail::Pipeline().AddCameraPass(std::move(name), std::move(fill), order);
}
void Renderer::RemoveCameraPass(const std::string& name) {
    detail::Pipeline().RemoveCameraPass(name);
}

// ---- The component ----

Renderer::Renderer() : _creation(detail::Reg().NextCreation++) {
    // The derived part is not constructed yet at this point, and in the destructor it is already
    // gone. Code that walks the registry must not call the pure virtual methods during either.
    detail::Reg().Renderers.Add(this);
}

Renderer::~Renderer() {
    detail::Reg().Renderers.Remove(this);
}

std::shared_ptr<engine::Material> Renderer::SharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

// Replaces slot 0 only; further slots keep their materials and flags. Clearing the flag makes the
// next Material call copy the new asset instead of handing it out for editing.
void Renderer::SetSharedMaterial(std::shared_ptr<engine::Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _owned.push_back(false);
    } else {
        _materials[0] = std::move(material);
        _owned[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>> materials) {
    _materials = std::move(materials);
    // Both lists must keep the same length, because the other methods index them with the same
    // slot number.
    _owned.assign(_materials.size(), false);
}

// The first call copies slot 0, or the kind's default if the slot is null, and later calls return
// that same copy. A material named Wood becomes "Wood (Instance)".
std::shared_ptr<engine::Material> Renderer::Material() {
    if (_materials.empty()) {
        _materials.push_back(nullptr);
        _owned.push_back(false);
    }
    if (!_owned[0]) {
        const auto& source = _materials[0] ? _materials[0] : Material::Default(DefaultMaterialKind());
        auto copy = std::make_shared<engine::Material>(*source);
        copy->Name = source->Name + " (Instance)";
        // The slot is overwritten last, since source may be a reference to it and is still needed
        // for the name.
        _materials[0] = std::move(copy);
        _owned[0] = true;
    }
    return _materials[0];
}

std::vector<std::shared_ptr<engine::Material>> Renderer::Materials() {
    // An empty list gets its first slot here, so the result has at least one material.
    if (_materials.empty()) Material();
    for (size_t i = 0; i < _materials.size(); ++i) {
        // Slots that already hold an instance are kept, so pointers handed out earlier stay in
        // use.
        if (_owned[i]) continue;
        const auto& source = _materials[i] ? _materials[i] : Material::Default(DefaultMaterialKind());
        auto copy = std::make_shared<engine::Material>(*source);
        copy->Name = source->Name + " (Instance)";
        _materials[i] = std::move(copy);
        _owned[i] = true;
    }
    return _materials;
}

void Renderer::SetMaterial(std::shared_ptr<engine::Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which guarantees that slot 0 exists but also clears its flag.
    _owned[0] = true;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<engine::Material>> materials) {
    _materials = std::move(materials);
    _owned.assign(_materials.size(), true);
}

// Makes no copy, so drawing leaves a shared material shared. A slot past the end and a null slot
// both give the default.
const engine::Material& Renderer::MaterialAt(size_t slot) const {
    if (slot < _materials.size() && _materials[slot]) return *_materials[slot];
    return *Material::Default(DefaultMaterialKind());
}

bool Renderer::ShouldDraw() const {
    if (!Enabled() || IsDestroying()) return false;
    GameObject* go = GetGameObject();
    return go && !go->IsDestroying() && go->ActiveInHierarchy();
}

bool Renderer::IsVisible() const {
    // The stamp starts at -1, so a renderer that was never drawn reports false whatever the frame
    // index is.
    return _visibleFrame >= 0 && _visibleFrame == detail::Pipeline().FrameIndex();
}

} // namespace engine
