#pragma once
// Public fields by name. A record opts in with a static table of its float
// fields:
//   static constexpr std::array Fields{Field<Ecpm>{"Banner", &Ecpm::Banner}, ...};
// GetFields then yields each field's name with a reference into the object.
#include <string_view>
#include <vector>

namespace Tesselark::Quillgate::Scripts::Utilities {

template <class T> struct Field {
    std::string_view Name;
    float T::*Member;
};

struct FieldRef {
    std::string_view Name;
    float* Value;
};

class ReflectionUtilities {
public:
    template <class T>
    requires requires { T::Fields; }
    static std::vector<FieldRef> GetFields(T& obj) {
        std::vector<FieldRef> out;
        for (const auto& f : T::Fields)
            out.push_back(FieldRef{f.Name, &(obj.*(f.Member))});
        return out;
    }
    // Kept for callers of the SDK; it has no observable effect.
    template <class T, class Type> static void LogAllFields(const T&, const Type&) {}
};

} // namespace Tesselark::Quillgate::Scripts::Utilities
