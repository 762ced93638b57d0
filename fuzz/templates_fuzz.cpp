// Content is outside text too: any template document must read, and every component it names must take
// its authored fields, without crashing. Nothing is built into a scene.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "engine/data/Template.h"
#include "fuzz/FuzzInput.h"

namespace {

void ReadComponents(const Engine::TemplateNode& node, Engine::ContentReport& report) {
    for (const auto& c : node.components) {
        const Engine::ComponentType* type = Engine::ComponentRegistry::Find(c.type);
        if (type == nullptr)
            continue;
        const auto instance = type->create();
        type->read(*instance, c.fields, Engine::JsonContext{&report, "fuzz", node.name, c.type});
    }
    for (const auto& child : node.children) ReadComponents(child, report);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Engine::Json> parsed = ParseFuzzInput(data, size);
    if (!parsed)
        return 0;
    const Engine::Json& j = *parsed;
    Engine::ContentReport report;
    if (const auto tmpl = Engine::Template::FromJson(j, "fuzz", "fuzz.json", report))
        ReadComponents(tmpl->root(), report);
    return 0;
}
