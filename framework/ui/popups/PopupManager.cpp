/*
 * Finds a popup's template by id, makes an instance and follows it through the events it raises
 * until it can be destroyed. Show only creates and lists the popup; its own Show runs later, when
 * its Start raises onStartComplete. The end of its exit takes it off the list and destroys it.
 */
#include "framework/ui/popups/PopupManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Popups {

void PopupManager::Show(const std::string& popupId, const PopupArgs* args) {
    const Engine::Template* prefab = FindPrefab(popupId);
    if (prefab == nullptr) {
        Engine::Log::Warning("Popup prefab not found: {0}", popupId);
        return;
    }
    // A popup still playing its exit animation is on the list too, so a single-copy popup can't be
    // opened again until that ends.
    if (!AllowMultiple(popupId) && Find(popupId) != nullptr) {
        Engine::Log::Warning("Allow multiple popups == false: {0}", popupId);
        return;
    }
    Engine::GameObject* instance = Engine::Instantiate(world(), *prefab, nullptr);
    auto* popup = instance != nullptr ? instance->GetComponent<PopupBehaviour>() : nullptr;
    if (popup == nullptr) {
        Engine::Log::Warning("Missing PopupBehaviour: {0}", popupId);
        if (instance != nullptr)
            world().Destroy(*instance);
        return;
    }
    // Init comes before Start, while args is still valid; the manager doesn't keep the pointer for
    // later.
    popup->Init(args);
    popups_.emplace_back(popup);
    // Passing this as the owner ties both handlers to the manager's life: a popup that outlives it
    // no longer calls back.
    popup->onStartComplete.Add([this](PopupBehaviour* p) { OnStartComplete(p); }, this);
    popup->onHideComplete.Add([this](PopupBehaviour* p) { OnHideComplete(p); }, this);
    onShowPopup.Raise(ShowPopupEvent{popupId});
}

void PopupManager::OnStartComplete(PopupBehaviour* popup) {
    // Without an entry animation, onShow and onShowComplete have both been raised by the time
    // onStartPopup follows.
    popup->Show();
    onStartPopup.Raise(StartPopupEvent{popup->popupId});
}

void PopupManager::OnHideComplete(PopupBehaviour* popup) {
    // Leaving the list comes first: the object lasts until the end of the frame, but Find must
    // stop returning it now. Entries whose popup has already gone are dropped as well.
    std::erase_if(popups_, [popup](const Engine::Ref<PopupBehaviour>& r) { return r.Get() == popup || !r; });
    world().Destroy(popup->gameObject());
}

void PopupManager::Hide(const std::string& popupId) {
    if (PopupBehaviour* popup = Find(popupId))
        popup->Hide();
}

void PopupManager::HideAll() {
    // Popups without an exit animation leave the list while this runs: walk a copy.
    const std::vector<Engine::Ref<PopupBehaviour>> open = popups_;
    for (const auto& ref : open) {
        if (PopupBehaviour* popup = ref.Get())
            popup->Hide();
    }
}

// Gives the oldest open popup, not the one opened last.
PopupBehaviour* PopupManager::FindActivePopup() const {
    for (const auto& ref : popups_) {
        if (PopupBehaviour* popup = ref.Get())
            return popup;
    }
    return nullptr;
}

PopupBehaviour* PopupManager::Find(const std::string& popupId) const {
    for (const auto& ref : popups_) {
        if (PopupBehaviour* popup = ref.Get(); popup != nullptr && popup->popupId == popupId)
            return popup;
    }
    return nullptr;
}

// The ids are stored inside the templates, so each root component is read in turn until one
// matches; the first match wins. The found pointer is written only on a match, so callers set it
// to null beforehand.
std::unique_ptr<PopupBehaviour> PopupManager::ReadPrefab(const std::string& popupId,
                                                         const Engine::Template** found) const {
    for (const auto& prefab : prefabs) {
        const Engine::Template* t = prefab.Get();
        if (t == nullptr)
            continue;
        Engine::ContentReport report;
        auto popup = t->ReadRootComponent<PopupBehaviour>(report);
        if (popup != nullptr && popup->popupId == popupId) {
            if (found != nullptr)
                *found = t;
            return popup;
        }
    }
    return nullptr;
}

const Engine::Template* PopupManager::FindPrefab(const std::string& popupId) const {
    const Engine::Template* found = nullptr;
    ReadPrefab(popupId, &found);
    return found;
}

bool PopupManager::AllowMultiple(const std::string& popupId) const {
    auto popup = ReadPrefab(popupId, nullptr);
    return popup != nullptr && popup->allowMultiple;
}

std::vector<PopupBehaviour*> PopupManager::popups() const {
    std::vector<PopupBehaviour*> out;
    for (const auto& ref : popups_) {
        if (PopupBehaviour* popup = ref.Get())
            out.push_back(popup);
    }
    return out;
}

APIARY_REGISTER_COMPONENT(PopupManager);

}  // namespace Modules::Framework::UI::Popups
