// Component descriptions and the registry of component types.
#include "engine/type_info.h"

#include "engine/fault.h"

namespace pk {

void throw_fault(const std::string& what) {
    throw LayoutFault(what);
}

// Scans in order, so the first of two equal names wins; the result points into `fields` and
// dangles if that vector reallocates.
const FieldInfo* TypeInfo::field(const std::string& field_name) const {
    for (auto& f : fields)
        if (f.name == field_name) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(const std::string& method_name) const {
    for (auto& m : methods)
        if (m.name == method_name) return &m;
    return nullptr;
}

void ComponentRegistry::add(const TypeInfo& info) {
    // Stores only the address, so `info` must outlive the registry; a second type with the same
    // name replaces the first.
    types_[info.name] = &info;
}

const TypeInfo* ComponentRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

}  // namespace pk
