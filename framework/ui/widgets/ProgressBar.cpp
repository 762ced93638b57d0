/*
 * Copies progress into the fill image on each update, doing nothing while no image is set.
 */
#include "framework/ui/widgets/ProgressBar.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Widgets {

void ProgressBar::Update() {
    if (Engine::Image* fill = imageFill.Get())
        fill->SetFillAmount(progress);
}

APIARY_REGISTER_COMPONENT(ProgressBar);

}  // namespace Modules::Framework::UI::Widgets
