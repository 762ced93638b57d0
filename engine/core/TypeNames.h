#pragma once

#include <string>
#include <typeindex>

namespace Engine {

// Names of types as content and tools see them. Registered types use their registered name; anything else
// falls back to the simple (unqualified) class name.
class TypeNames {
public:
    static void Register(std::type_index type, std::string name);
    static std::string Of(std::type_index type);
    // "Modules::Game::Foo::BarManager" -> "BarManager"
    static std::string Simple(std::type_index type);
};

}  // namespace Engine
