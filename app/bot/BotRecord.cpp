/*
 * Turns repeated looks at a running game into the figures of a report: milestones with the play
 * time at which they were first seen, stretches with nothing to do, and samples of income. Poll
 * reads the game's managers, asks the bot whether anything can be done, and books the interval
 * since the previous poll as waiting or not. Reached drops repeats, so Poll can name the same
 * state again on later looks. The idle figures hang on idleSince_, which stays set from one poll
 * to the next, and ToJson only reads what the other methods gathered.
 */
#include "app/bot/BotRecord.h"

#include <algorithm>

#include "app/bot/BotPlayer.h"
#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "framework/services/ServiceContainer.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace {

using Engine::Json;
using Modules::Framework::Services::ServiceContainer;
namespace Game = Modules::Game;
namespace WZ = Modules::Game::WorkerZone;

// The window for longestIdleEarly_: the first 7200 seconds of play. A stretch that crosses its end
// counts only up to there.
constexpr double kEarlySeconds = 2 * 3600;
// Stretches with nothing to do that the record lists one by one.
constexpr double kNotedIdleSeconds = 30;

}  // namespace

// emplace inserts only a name that milestones_ does not hold yet, so the first time stays and a
// later call changes nothing. The name joins order_ in the same step, which keeps the two
// containers holding the same names, as ToJson relies on.
void BotRecord::Reached(const std::string& name, double played) {
    if (milestones_.emplace(name, played).second)
        order_.push_back(name);
}

void BotRecord::Poll(Engine::World& world, const BotPlayer& bot, double played, double sinceLastPoll) {
    const auto* zones = ServiceContainer::Get<WZ::Managers::WorkerZoneManager>();
    const auto* map = ServiceContainer::Get<Game::Zone::Managers::ZoneManager>();
    const auto* workers = ServiceContainer::Get<WZ::Managers::WorkerManager>();
    const auto* storages = ServiceContainer::Get<WZ::Managers::StorageManager>();
    const auto* queens = ServiceContainer::Get<WZ::Managers::QueenManager>();
    const auto* buildings = ServiceContainer::Get<Game::BaseZone::Managers::BaseBuildingManager>();
    // Leaving here also skips the sums at the end, so time spent starting counts neither as
    // waiting nor as polled time.
    if (zones == nullptr || map == nullptr || workers == nullptr || storages == nullptr ||
        queens == nullptr || buildings == nullptr || map->zoneDataCollection() == nullptr)
        return;  // still starting

    // The first zone mission paid: the first reward a new player gets.
    const Json mission = Engine::Console::Execute(Json{{"cmd", "zonemission"}, {"zoneId", 2}}, world);
    // The first id seen is only the baseline; a later poll that gets another id shows that the
    // mission has moved on. With ids 4, 4, 5 the milestone falls on the third poll. A reply that
    // is not ok changes nothing.
    if (mission.value("ok", false)) {
        const std::int32_t id = mission.value("zoneMissionId", -1);
        if (!firstMission_)
            firstMission_ = id;
        else if (id != *firstMission_)
            Reached("first reward", played);
    }
    for (const auto& z : map->zoneDataCollection()->items) {
        if (z.unlocked && z.zoneId > 2)
            Reached("zone " + std::to_string(z.zoneId) + " unlocked", played);
        // A zone without worker zone data can get no milestone here beyond being unlocked.
        const auto* data = zones->FindWorkZoneDataById(z.zoneId);
        if (data == nullptr)
            continue;
        if (workers->GetNumWorkers(z.zoneId) > 0)
            Reached(z.zoneId == 2 ? "first bee bought" : "zone " + std::to_string(z.zoneId) + ": first bee",
                    played);
        // The two names below carry no zone, so the first storage in any zone sets them and
        // Reached drops the later ones.
        for (const auto& s : data->storages.items) {
            if (s.level > 0)
                Reached("first storage unlocked", played);
            if (storages->CanCollectStorage(s.storageId))
                Reached("first storage filled", played);
        }
        // Counting up from 1, instead of naming just the present level, also records levels passed
        // between two polls. A queen that goes from level 1 to 3 in one interval gets levels 2 and
        // 3 with the same time.
        for (std::int32_t level = 1; level <= queens->GetQueenLevel(z.zoneId); ++level)
            Reached("zone " + std::to_string(z.zoneId) + ": queen level " + std::to_string(level), played);
    }
    if (const auto* list = buildings->FindBaseBuildings(1)) {
        for (const auto& b : list->items) {
            const auto* definition = buildings->FindBaseBuildingDefinitionById(b.baseBuildingId);
            // A building without a definition or a name is still recorded, under its id. Reached
            // knows only the text, so buildings of the same name share their milestones.
            const std::string name = definition != nullptr && !definition->name.empty()
                                         ? definition->name
                                         : "building " + std::to_string(b.baseBuildingId);
            for (std::int32_t level = 1; level <= b.level; ++level)
                Reached(name + " level " + std::to_string(level), played);
        }
    }

    polled_ += sinceLastPoll;
    // Something to do closes an open stretch. It is taken to have ended at the previous poll, the
    // last that found nothing: open since 100 and closed by a poll at 141 with an interval of 1,
    // it lasted 40 seconds and is listed.
    if (bot.SomethingToDo(world)) {
        if (idleSince_ >= 0 && played - sinceLastPoll - idleSince_ >= kNotedIdleSeconds)
            idleStretches_.emplace_back(idleSince_, played - sinceLastPoll - idleSince_);
        idleSince_ = -1;
    } else {
        waited_ += sinceLastPoll;
        // The whole interval goes to the hour it ends in: one second ending at 3600.5 counts for
        // hour 1.
        waitedByHour_[static_cast<int>(played / 3600)] += sinceLastPoll;
        // The stretch starts at the previous poll, not at this one, so that it covers the same
        // interval that was just added to waited_.
        if (idleSince_ < 0)
            idleSince_ = played - sinceLastPoll;
        // Measured again at each idle poll, so a stretch still open when the run ends counts for
        // the longest one too. Play time leaves out the time between sessions, so a stretch can go
        // on through a restart.
        const double stretch = played - idleSince_;
        if (stretch > longestIdle_) {
            longestIdle_ = stretch;
            longestIdleAt_ = idleSince_;
        }
        // Of a stretch from 7000 to 7500 only the 200 seconds before 7200 count; one that starts
        // at 7200 or later is left out.
        if (idleSince_ < kEarlySeconds)
            longestIdleEarly_ = std::max(longestIdleEarly_, std::min(played, kEarlySeconds) - idleSince_);
    }
}

void BotRecord::SampleIncome(double played) {
    const auto* zones = ServiceContainer::Get<WZ::Managers::WorkerZoneManager>();
    const auto* map = ServiceContainer::Get<Game::Zone::Managers::ZoneManager>();
    const auto* generators = ServiceContainer::Get<WZ::Managers::GeneratorManager>();
    const auto* workers = ServiceContainer::Get<WZ::Managers::WorkerManager>();
    if (zones == nullptr || map == nullptr || generators == nullptr || workers == nullptr)
        return;
    Sample sample{played, {}};
    // Locked zones get no entry, so a zone's curve begins with the first sample after it was
    // unlocked.
    for (const auto* d : zones->GetWorkerZoneDefinitions())
        if (map->IsZoneUnlocked(d->zoneId))
            sample.income[d->zoneId] = generators->GetIdleIncomeZone(d->zoneId).amount +
                                       workers->GetIdleIncomeZone(d->zoneId).amount;
    samples_.push_back(std::move(sample));
}

void BotRecord::Session(double played, std::int64_t unixNow, bool start) {
    sessions_.push_back({played, unixNow, start});
}

Json BotRecord::ToJson() const {
    Json milestones = Json::array();
    // Going through order_ gives the milestones in the order they were reached; the map alone
    // would give them by name.
    for (const auto& name : order_) milestones.push_back({{"name", name}, {"played", milestones_.at(name)}});
    Json samples = Json::array();
    for (const auto& s : samples_) {
        Json income = Json::object();
        for (const auto& [zone, amount] : s.income) income[std::to_string(zone)] = amount;
        samples.push_back({{"played", s.played}, {"income", income}});
    }
    Json sessions = Json::array();
    for (const auto& s : sessions_)
        sessions.push_back(
            {{"played", s.played}, {"unix", s.unixNow}, {"event", s.start ? "start" : "quit"}});
    Json idle = Json::array();
    for (const auto& [from, length] : idleStretches_) idle.push_back(Json::array({from, length}));
    // Pairs of hour and seconds, because an hour without waiting has no entry in the map and a
    // plain list would shift the later ones.
    Json waitedByHour = Json::array();
    for (const auto& [hour, seconds] : waitedByHour_) waitedByHour.push_back(Json::array({hour, seconds}));
    Json actions = Json::object();
    for (const auto& [what, count] : actions_) actions[what] = count;
    return Json{{"milestones", milestones},
                {"income", samples},
                {"sessions", sessions},
                {"actions", actions},
                {"idleStretches", idle},
                {"waitedByHour", waitedByHour},
                {"longestIdle", longestIdle_},
                {"longestIdleAt", longestIdleAt_},
                {"longestIdleFirstTwoHours", longestIdleEarly_},
                {"waitingShare", waitingShare()}};
}
