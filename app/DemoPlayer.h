#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

// The headless demo's player: it accepts the legal documents of a first start; once the game has started it
// goes to the first worker zone and, whenever it
// can afford them, buys worker bees and unlocks generators, as a patient player would. It only uses what a
// tap would reach: the game's own managers and their purchase rules.
class DemoPlayer : public Engine::WorldSystem {
public:
    explicit DemoPlayer(Engine::World&);

    Engine::FramePhase Phase() const override { return Engine::FramePhase::Timers; }
    void Step(Engine::World& world) override;

    // What it bought and delivered and the balances now, amounts as the game shows them; nothing when the
    // scene had no game to play.
    void Report(std::ostream& out) const;

    static constexpr std::int32_t kZoneId = 2;
    static constexpr int kMaxWorkers = 5;

private:
    // The consent popup of a first start is answered as a player would: a tap on its accept button.
    void AcceptLegal(Engine::World& world);

    bool fingerDown_ = false;
    Engine::Vec2 acceptAt_{};
    bool entered_ = false;
    int workersBought_ = 0;
    int generatorsUnlocked_ = 0;
    int deliveries_ = 0;
    double delivered_ = 0;
    double nextPurchase_ = 0;
    Engine::Subscription deliveriesHeard_;
};

// An amount as the game shows it (Numbers::ToNiceNumber), without the space it keeps for a suffix when there
// is none: "74.9", "1.23 k".
std::string ShownAmount(double amount);
