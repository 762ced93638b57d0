/*
 * Turns a change of the enabled flag into a call on the owner's world. The flag is stored first,
 * and the world hears of it only while the owner is in the scene and active in its hierarchy.
 */
#include "engine/core/Component.h"


#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/TypeNames.h"
#include "engine/core/World.h"

namespace Engine {

Component::~Component() = default;

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ == nullptr || !owner_->inScene() || !owner_->activeInHierarchy()) return;
    if (enabled) {
        owner_->world().EnableComponent(*this);
    } else {
        owner_->world().DisableComponent(*this);
    }
}

std::string Component::TypeName() const { return TypeNames::Of(typeid(*this)); }

}  // namespace Engine
