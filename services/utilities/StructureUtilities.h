#pragma once
// Sharing a value by reference: hold an AsRefWrapped through a shared pointer.
#include <utility>

namespace Tesselark::Quillgate::Scripts::Utilities::StructureUtilities {

template <class T> class AsRefWrapped {
public:
    T Value{};

    AsRefWrapped() = default;
    AsRefWrapped(T value) : Value(std::move(value)) {}
    operator T() const { return Value; }
    void Set(T value) { Value = std::move(value); }
};

} // namespace Tesselark::Quillgate::Scripts::Utilities::StructureUtilities
