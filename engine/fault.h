// A layout fault: the scene lacks an object, child, component or resource that the code
// expects, or a lookup went out of range. The engine catches it at every callback
// boundary, logs one line and abandons only the step that met it.
#pragma once

#include <stdexcept>
#include <string>

namespace pk {

class LayoutFault : public std::runtime_error {
public:
    explicit LayoutFault(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void throw_fault(const std::string& what);

}  // namespace pk
