/*
 * Switches between screens by id, making each from its template the first time it is shown. A new
 * screen goes through Create, then Init, then Show; later showings reuse the instance and go
 * straight to Show. Screens stay on the list while hidden, so being found doesn't mean being
 * visible.
 */
#include "framework/ui/screens/ScreenManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Screens {

void ScreenManager::Show(const std::string& screenId, const ScreenArgs* args) {
    if (Find(screenId) == nullptr) {
        if (ScreenBehaviour* created = Create(screenId))
            created->Init();
    }
    // Showing one hides every other; an id without a template hides them all.
    for (ScreenBehaviour* screen : screens()) {
        // With home and shop both made, showing shop calls Hide on home and Show on shop, even if
        // shop was already visible.
        if (screen->screenId == screenId) {
            screen->Show(args);
        } else {
            screen->Hide();
        }
    }
}

// Puts no other screen in its place, so none may be left showing.
void ScreenManager::Hide(const std::string& screenId) {
    if (ScreenBehaviour* screen = Find(screenId))
        screen->Hide();
}

// Makes a new instance on each call without looking for an existing one, and leaves Init to the
// caller, as Show does.
ScreenBehaviour* ScreenManager::Create(const std::string& screenId) {
    const Engine::Template* prefab = FindPrefab(screenId);
    if (prefab == nullptr) {
        Engine::Log::Warning("Missing screen prefab: {0}", screenId);
        return nullptr;
    }
    Engine::GameObject* instance = Engine::Instantiate(world(), *prefab, nullptr);
    auto* screen = instance != nullptr ? instance->GetComponent<ScreenBehaviour>() : nullptr;
    if (screen == nullptr) {
        Engine::Log::Warning("Missing ScreenBehaviour: {0}", screenId);
        if (instance != nullptr)
            world().Destroy(*instance);
        return nullptr;
    }
    screens_.emplace_back(screen);
    return screen;
}

ScreenBehaviour* ScreenManager::Find(const std::string& screenId) const {
    for (const auto& ref : screens_) {
        if (ScreenBehaviour* screen = ref.Get(); screen != nullptr && screen->screenId == screenId)
            return screen;
    }
    return nullptr;
}

// Reads the id from each template's root component and returns the first match.
const Engine::Template* ScreenManager::FindPrefab(const std::string& screenId) const {
    for (const auto& prefab : prefabs) {
        const Engine::Template* t = prefab.Get();
        if (t == nullptr)
            continue;
        Engine::ContentReport report;
        auto screen = t->ReadRootComponent<ScreenBehaviour>(report);
        if (screen != nullptr && screen->screenId == screenId)
            return t;
    }
    return nullptr;
}

// Builds a separate list, so Show's loop stays valid even if a screen it calls causes another to
// be made.
std::vector<ScreenBehaviour*> ScreenManager::screens() const {
    std::vector<ScreenBehaviour*> out;
    for (const auto& ref : screens_) {
        if (ScreenBehaviour* screen = ref.Get())
            out.push_back(screen);
    }
    return out;
}

APIARY_REGISTER_COMPONENT(ScreenManager);

}  // namespace Modules::Framework::UI::Screens
