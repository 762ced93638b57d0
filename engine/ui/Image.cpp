/*
 * Registers Image, so that content can create it by name.
 */
#include "engine/ui/Image.h"

#include "engine/data/ComponentRegistry.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(Image);

}  // namespace Engine
