/*
 * Adds each frame's game time to a running total and logs one count for every full interval in it.
 */
#include "app/DemoCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

APIARY_REGISTER_COMPONENT(DemoCounter);

void DemoCounter::Awake() {
    if (!(interval > 0))
        Engine::Log::Warning("{0}: DemoCounter interval must be above 0; it will not count",
                             gameObject().Path());
}

void DemoCounter::Update() {
    // Zero would keep the loop below running forever; the negated test also stops NaN.
    if (!(interval > 0))
        return;
    elapsed_ += world().time().deltaTime;
    while (elapsed_ >= interval) {
        elapsed_ -= interval;
        ++count;
        Engine::Log::Info("{0}: {1}", label, count);
    }
}
