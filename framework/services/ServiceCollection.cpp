/*
 * Sorts service templates by the order value read from the service component on each template's
 * root.
 */
#include "framework/services/ServiceCollection.h"

#include <algorithm>

#include "framework/services/ServiceBehaviour.h"

namespace Modules::Framework::Services {

namespace {

std::int32_t OrderOf(const Engine::AssetRef<Engine::Template>& ref) {
    const Engine::Template* t = ref.Get();
    if (t == nullptr)
        return 0;
    Engine::ContentReport report;
    auto service = t->ReadRootComponent<ServiceBehaviour>(report);
    return service ? service->order : 0;
}

}  // namespace

void ServiceCollection::Sort() {
    // The sort is stable, so templates with equal orders keep their listed sequence; a missing
    // template counts as 0 and lands before one with order 1.
    std::stable_sort(services.begin(), services.end(),
                     [](const auto& a, const auto& b) { return OrderOf(a) < OrderOf(b); });
}

}  // namespace Modules::Framework::Services
