#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "framework/legal/LegalManager.h"

namespace Modules::Framework::Legal {

// What a manager asks before it runs any of the game: nothing is credited, drawn or spawned while the
// player has not accepted the legal documents. A scene without a legal service (a test fixture) is open.
// Once open it stays open without asking again.
class PlayGate {
public:
    bool IsOpen(Engine::World& world) {
        if (open_)
            return true;
        LegalManager* legal = Find(world);
        open_ = legal == nullptr || legal->HasConsent();
        return open_;
    }

    // Runs `start` now when the game may run, otherwise at the moment consent is given (never, should
    // `owner` go first).
    void WhenOpen(Engine::Component& owner, std::function<void()> start) {
        if (IsOpen(owner.world())) {
            start();
            return;
        }
        Find(owner.world())
            ->onConsentGiven.Add(
                [this, start = std::move(start)] {
                    open_ = true;
                    start();
                },
                &owner);
    }

private:
    LegalManager* Find(Engine::World& world) {
        if (!looked_) {
            legal_ = world.FindObjectOfType<LegalManager>();
            looked_ = true;
        }
        return legal_.Get();
    }

    Engine::Ref<LegalManager> legal_;
    bool looked_ = false;
    bool open_ = false;
};

}  // namespace Modules::Framework::Legal
