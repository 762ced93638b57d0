#pragma once

#include "engine/core/Component.h"

namespace Modules::Framework::Analytics {

// Base of the components that each report one authored event to one outside service.
class AnalyticsTracker : public Engine::Component {
public:
    template <class V>
    void Visit(V&) {}
};

}  // namespace Modules::Framework::Analytics
