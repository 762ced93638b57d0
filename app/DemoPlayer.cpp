#include "app/DemoPlayer.h"

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Text.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace WorkerZone = Modules::Game::WorkerZone;
using Modules::Framework::Services::ServiceContainer;

DemoPlayer::DemoPlayer(Engine::World&) {}

void DemoPlayer::Step(Engine::World& world) {
    auto* modes = ServiceContainer::Get<Modules::Framework::GameModes::GameModeManager>();
    if (modes == nullptr || modes->FindActiveGameMode() == nullptr)
        return;  // still starting
    auto* workers = ServiceContainer::Get<WorkerZone::Managers::WorkerManager>();
    auto* generators = ServiceContainer::Get<WorkerZone::Managers::GeneratorManager>();
    auto* zones = ServiceContainer::Get<WorkerZone::Managers::WorkerZoneManager>();
    if (workers == nullptr || generators == nullptr || zones == nullptr)
        return;

    if (!entered_) {
        entered_ = true;
        const Modules::Game::Zone::DataObjects::ShowZoneGameModeArgs args(kZoneId);
        modes->SwitchTo("workerzone", &args);
        deliveriesHeard_ =
            workers->onUnloadWorker.Add([this](const WorkerZone::Events::UnloadWorkerEvent& e) {
                ++deliveries_;
                delivered_ += e.currencyAmount.amount;
            });
    }
    // One purchase a second at most, as a player tapping would.
    if (world.time().time < nextPurchase_)
        return;
    nextPurchase_ = world.time().time + 1;
    if (workers->GetNumWorkers(kZoneId) < kMaxWorkers && workers->CanBuildWorker(kZoneId)) {
        workers->BuildWorker(kZoneId);
        ++workersBought_;
        return;
    }
    if (auto* zone = zones->FindWorkZoneDataById(kZoneId)) {
        for (const auto& g : zone->generators) {
            if (g.level == 0 && generators->CanUnlockGenerator(g.generatorId)) {
                generators->UnlockGenerator(g.generatorId);
                ++generatorsUnlocked_;
                return;
            }
        }
    }
}

void DemoPlayer::Report(std::ostream& out) const {
    if (!entered_)
        return;
    const auto* currencies = ServiceContainer::Get<Modules::Game::Currency::Managers::CurrencyManager>();
    out << "  played zone " << kZoneId << ": " << workersBought_ << " worker bees bought, "
        << generatorsUnlocked_ << " generators unlocked, " << deliveries_ << " deliveries worth "
        << Engine::ToText(delivered_) << "; honey now "
        << Engine::ToText(currencies != nullptr ? currencies->GetAmount(1) : 0.0) << "\n";
}
