#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace Modules::Framework::Services {

// Base of every manager. A service is found by its type as long as its object is active in the scene; the
// authored order only sorts the service collections.
class ServiceBehaviour : public Engine::Component {
public:
    std::int32_t order = 0;

    template <class V>
    void Visit(V& v) {
        v("order", order);
    }
};

}  // namespace Modules::Framework::Services
