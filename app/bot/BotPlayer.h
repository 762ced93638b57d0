#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/Json.h"

namespace Engine {
class World;
}

// A player that looks at the screen and taps, as a person does. It reads what the game shows and what its
// records say to choose, but every action is a console pointer command (a tap at a control or a screen
// point, a tap on a building of the zone, a drag of the map), so it goes through the same dispatcher as a
// finger. Its choices come from its own seeded generator: one seed, the same taps.
class BotPlayer {
public:
    // One pointer action: the console command that performs it and a short note of why.
    struct Action {
        std::string why;
        Engine::Json command;
    };

    // What is on the screen decides what to do: each situation is a row, tried in order; the first that
    // has something to tap wins. A new screen or popup is a new row (or a new entry of `popups`).
    struct Situation {
        const char* name;
        std::function<std::optional<Action>(BotPlayer&, Engine::World&)> decide;
    };

    explicit BotPlayer(std::uint32_t seed);

    // Looks at the screen and performs at most one action. Returns it (nothing when there was nothing to
    // do, or the game was still starting).
    std::optional<Action> Act(Engine::World& world);

    // Whether something could be bought or collected now anywhere the player can go (for the waiting
    // share of the balance report).
    bool SomethingToDo(Engine::World& world) const;

    // The bot's own dice: think pauses, session lengths, visit choices.
    Engine::Random& random() { return random_; }

    // A new start of the game (after a quit): what the bot remembered of the last screens is gone.
    void Restarted();

    const std::vector<Situation>& situations() const { return situations_; }
    // Popups by id: what to tap in each. One not listed is closed.
    const std::map<std::string, std::function<std::optional<Action>(BotPlayer&, Engine::World&)>>& popups()
        const {
        return popups_;
    }

    // What the bot meant to do when it opened the popup that is up now (a building purchase's kind).
    enum class Intent {
        None,
        BuildWorker,
        UpgradeBase,
        UnlockGenerator,
        UpgradeGenerator,
        UnlockStorage,
        UpgradeStorage
    };

    // The purchase it would make next in a worker zone, by income per price.
    struct Purchase {
        Intent intent = Intent::None;
        std::int32_t buildingId = 0;
        double price = 0;
        double gain = 0;  // income per second it adds, estimated from the tables
        bool affordable = false;
    };
    std::optional<Purchase> BestPurchase(std::int32_t zoneId) const;

private:
    static constexpr int kFinger = 0;
    // Performs a "tap" or "drag" command with a finger on the screen.
    Engine::Json Perform(const Engine::Json& command, Engine::World& world);
    std::optional<Action> InWorkerZone(Engine::World& world);
    std::optional<Action> OnWorldMap(Engine::World& world);
    std::optional<Action> InBaseZone(Engine::World& world);
    std::optional<Action> Leave(Engine::World& world, const char* why);

    std::vector<Situation> situations_;
    std::map<std::string, std::function<std::optional<Action>(BotPlayer&, Engine::World&)>> popups_;
    Engine::Random random_;
    Intent intent_ = Intent::None;
    // Taps made in the popup that is open now: one that keeps taking taps without closing is closed.
    int tapsInPopup_ = 0;
    // Actions done in the shown zone since it was entered; after a while the bot looks elsewhere.
    int actionsHere_ = 0;
    int patience_ = 0;
    std::int32_t zoneHere_ = -1;
    std::int32_t nextVisit_ = -1;   // the zone the bot heads for from the world map
    double tutorialWaitUntil_ = 0;  // game time of the session
    int pans_ = 0;  // drags of the map towards the thing to tap, since the last tap on the map
    std::map<std::string, double> closedAt_;  // popup id -> when the bot last closed it unused
};
