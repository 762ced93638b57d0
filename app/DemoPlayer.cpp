/*
 * Plays the game through its managers, one Step per frame. Step returns early until a game mode is
 * active, then answers the legal popup over two calls, then enters the zone once and buys at a
 * steady pace. The totals grow in Step and in the delivery handler, and Report reads them together
 * with the current balances. Managers are looked up again on each call, so a missing one ends the
 * step or drops its part of the report.
 */
#include "app/DemoPlayer.h"

#include <memory>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/legal/LegalGameMode.h"
#include "game/legal/LegalPopup.h"
#include "game/resources/managers/ResourceManager.h"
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
    if (modes->FindActiveGameMode<Modules::Game::Common::Components::LegalGameMode>() != nullptr) {
        AcceptLegal(world);
        return;
    }
    auto* workers = ServiceContainer::Get<WorkerZone::Managers::WorkerManager>();
    auto* generators = ServiceContainer::Get<WorkerZone::Managers::GeneratorManager>();
    auto* zones = ServiceContainer::Get<WorkerZone::Managers::WorkerZoneManager>();
    // Must stay ahead of the entry below: entered_ is set only once all three managers exist, so
    // until then a later frame tries again.
    if (workers == nullptr || generators == nullptr || zones == nullptr)
        return;

    if (!entered_) {
        entered_ = true;
        const Modules::Game::Zone::DataObjects::ShowZoneGameModeArgs args(kZoneId);
        modes->SwitchTo("workerzone", &args);
        // The handler writes to this object's totals through the captured pointer, so it must not
        // run after the object is gone.
        deliveriesHeard_ =
            workers->onUnloadWorker.Add([this](const WorkerZone::Events::UnloadWorkerEvent& e) {
                ++deliveries_;
                delivered_ += e.currencyAmount.amount;
            });
    }
    // One purchase a second at most, as a player tapping would.
    if (world.time().time < nextPurchase_)
        return;
    // Set before it is known whether anything can be bought, so a fruitless look waits too: one at
    // 12.4 s puts the next at 13.4 s or later.
    nextPurchase_ = world.time().time + 1;
    // Worker bees come first: generators get a turn only at kMaxWorkers or when no bee can be
    // built now.
    if (workers->GetNumWorkers(kZoneId) < kMaxWorkers && workers->CanBuildWorker(kZoneId)) {
        workers->BuildWorker(kZoneId);
        ++workersBought_;
        return;
    }
    if (auto* zone = zones->FindWorkZoneDataById(kZoneId)) {
        for (const auto& g : zone->generators) {
            // Level 0 counts as still locked. The first match in list order is taken, and the
            // return leaves the loop before the list is read again after the unlock.
            if (g.level == 0 && generators->CanUnlockGenerator(g.generatorId)) {
                generators->UnlockGenerator(g.generatorId);
                ++generatorsUnlocked_;
                return;
            }
        }
    }
}

std::string ShownAmount(double amount) {
    // Strips only the end, so the space inside "1.23 k" stays.
    std::string text = Modules::Game::Common::Classes::Numbers::ToNiceNumber(amount);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

namespace {

// The player's name for a currency or resource: its text, or its key without the "currency_" or
// "resource_" before it when the texts have none.
std::string DisplayName(const std::string& key) {
    const auto* loca = ServiceContainer::Get<Modules::Framework::Localization::LocalizationManager>();
    // Without a manager the key stands in for the text, so it equals the key and falls through to
    // the shortening below.
    if (std::string text = loca != nullptr ? loca->GetLoca(key) : key; text != key)
        return text;
    const auto underscore = key.find('_');
    // Cuts at the first underscore only: "resource_royal_jelly" would give "royal_jelly".
    return underscore == std::string::npos ? key : key.substr(underscore + 1);
}

std::string Counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void DemoPlayer::AcceptLegal(Engine::World& world) {
    auto& input = world.System<Engine::Input>();
    // The release comes before the popup is looked up, so it needs neither the popup nor its
    // button to be there still.
    if (fingerDown_) {
        input.InjectMouseButton(Engine::Input::kLeftButton, false, acceptAt_);
        fingerDown_ = false;
        return;
    }
    const auto* popups = ServiceContainer::Get<Modules::Framework::UI::Popups::PopupManager>();
    const auto* popup =
        popups != nullptr ? popups->Find<Modules::Game::Common::Components::LegalPopup>("legal") : nullptr;
    // Null passes down this chain, so the one test of rect below covers a missing manager, popup,
    // button or transform, and popup can be read after it.
    const auto* button = popup != nullptr ? popup->submitButton.Get() : nullptr;
    const auto* rect =
        button != nullptr ? button->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    // Once the popup stands still, a finger taps its accept button: down now, up in the next frame.
    if (rect == nullptr || !popup->isShowing())
        return;
    // Kept in a member so that the release in the next call lands on the very point that was
    // pressed.
    acceptAt_ = rect->screenRect().Center();
    input.InjectMouseMove(acceptAt_);
    input.InjectMouseButton(Engine::Input::kLeftButton, true, acceptAt_);
    fingerDown_ = true;
}

void DemoPlayer::Report(std::ostream& out) const {
    if (!entered_)
        return;
    out << "  zone " << kZoneId << ": " << Counted(workersBought_, "worker bee", "worker bees") << " bought, "
        << Counted(generatorsUnlocked_, "generator", "generators") << " unlocked, "
        << Counted(deliveries_, "delivery", "deliveries") << " worth " << ShownAmount(delivered_) << "\n";
    std::string balances;
    const auto add = [&](const std::string& name, double amount) {
        // The comma goes before every entry but the first, as in "honey 74.9, pollen 12".
        balances += (balances.empty() ? "" : ", ") + DisplayName(name) + " " + ShownAmount(amount);
    };
    if (const auto* currencies =
            ServiceContainer::Get<Modules::Game::Currency::Managers::CurrencyManager>()) {
        if (const auto* defs = currencies->currencyDefinitions.Get()) {
            // Follows the order of the definitions and lists zero amounts too.
            for (const auto& d : *defs) add(d.name, currencies->GetAmount(d.currencyId));
        }
    }
    if (const auto* resources =
            ServiceContainer::Get<Modules::Game::Resources::Managers::ResourceManager>()) {
        if (const auto* defs = resources->resourceDefinitions.Get()) {
            for (const auto& d : *defs) add(d.name, resources->GetAmount(d.resourceId));
        }
    }
    if (!balances.empty())
        out << "  balances: " << balances << "\n";
}
