/*
 * Keeps a label showing the current text for its key: enabling subscribes to language changes,
 * starting writes the first text, disabling unsubscribes.
 */
#include "framework/localization/LocalizationComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Framework::Localization {

void LocalizationComponent::OnEnable() {
    manager_ = Services::ServiceContainer::Get<LocalizationManager>();
    if (manager_)
        subscription_ = manager_->onLanguageChange.Add([this] { Refresh(); }, this);
}

void LocalizationComponent::Start() {
    Refresh();
}

// Unsubscribing here keeps an inactive label untouched; the next OnEnable looks the manager up
// again and subscribes anew.
void LocalizationComponent::OnDisable() {
    if (manager_)
        manager_->onLanguageChange.Remove(subscription_);
    subscription_ = 0;
}

void LocalizationComponent::Refresh() {
    Engine::Text* label = textPanel.Get();
    if (label == nullptr || !manager_)
        return;
    label->text = manager_->GetLoca(locaKey);
}

APIARY_REGISTER_COMPONENT(LocalizationComponent);

}  // namespace Modules::Framework::Localization
