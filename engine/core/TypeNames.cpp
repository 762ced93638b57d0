/*
 * Turns type identities into readable names. Of looks in a mutex-guarded table first and otherwise
 * has Simple demangle the name and cut off its scope.
 */
#include "engine/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Engine {

namespace {

struct Names {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::string> byType;
};

Names& State() {
    static Names n;
    return n;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

}  // namespace

void TypeNames::Register(std::type_index type, std::string name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // A repeated registration replaces the earlier name.
    s.byType[type] = std::move(name);
}

std::string TypeNames::Of(std::type_index type) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        auto it = s.byType.find(type);
        if (it != s.byType.end()) return it->second;
    }
    return Simple(type);
}

std::string TypeNames::Simple(std::type_index type) {
    std::string full = Demangle(type.name());
    // Strip template arguments before looking for the last scope.
    const auto angle = full.find('<');
    std::string head = angle == std::string::npos ? full : full.substr(0, angle);
    const auto colon = head.rfind("::");
    // The cut position found in head also fits full, which keeps template arguments whole:
    // "A::Foo<B::Bar>" becomes "Foo<B::Bar>".
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace Engine
