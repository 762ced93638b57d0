// The popups of zone 2's buildings as the game ships them: a finger on a building opens its popup, its buy
// button buys through the managers at the price it shows, and is disabled while the price cannot be paid.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ShippedMainScene.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/components/WorkerZoneGameMode.h"
#include "game/workerzone/dataobjects/BaseData.h"
#include "game/workerzone/dataobjects/GeneratorData.h"
#include "game/workerzone/dataobjects/GeneratorDefinition.h"
#include "game/workerzone/dataobjects/GeneratorPopupArgs.h"
#include "game/workerzone/dataobjects/StorageData.h"
#include "game/workerzone/dataobjects/UpgradeBasePopupArgs.h"
#include "game/workerzone/dataobjects/WorkerDefinition.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/BaseManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/workerzone/ui/BuildingPopups.h"
#include "game/workerzone/ui/testing/Finger.h"
#include "game/zone/components/ZoneCameraComponent.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::WorkerZone::UI {
namespace {

using Common::Classes::Numbers;
using Framework::Services::ServiceContainer;

constexpr float kFrame = 0.05f;
constexpr std::int32_t kHoney = 1;
constexpr std::int32_t kNectar = 2;

class BuildingPopupsTest : public ::testing::Test, protected Testing::ShippedMainScene {
protected:
    BuildingPopupsTest() : ShippedMainScene(kFrame) {
        modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
        currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
        generators = ServiceContainer::Get<Managers::GeneratorManager>();
        storages = ServiceContainer::Get<Managers::StorageManager>();
        bases = ServiceContainer::Get<Managers::BaseManager>();
        workers = ServiceContainer::Get<Managers::WorkerManager>();
        zones = ServiceContainer::Get<Managers::WorkerZoneManager>();
    }
    void SetUp() override {
        ASSERT_TRUE(loaded);
        ASSERT_NE(modes, nullptr);
        ASSERT_NE(popups, nullptr);
        ASSERT_NE(currencies, nullptr);
        ASSERT_NE(generators, nullptr);
        ASSERT_NE(storages, nullptr);
        ASSERT_NE(bases, nullptr);
        ASSERT_NE(workers, nullptr);
        ASSERT_NE(zones, nullptr);
        const Zone::DataObjects::ShowZoneGameModeArgs args(2);
        modes->SwitchTo("workerzone", &args);
        world->StepSeconds(1, kFrame);
        mode = world->FindObjectOfType<Components::WorkerZoneGameMode>();
        ASSERT_NE(mode, nullptr);
        zone = mode->GetWorkerZoneComponent();
        ASSERT_NE(zone, nullptr);
    }

    double Honey() const { return currencies->GetAmount(kHoney); }
    void SetHoney(double amount) { Testing::SetBalance(*currencies, kHoney, amount); }

    void TapAt(Engine::Vec2 point) { Testing::TapAt(*world, point, kFrame); }
    // Brings the camera over the building, taps it and lets the popup's show animation run.
    void TapBuilding(const Engine::GameObject& building) {
        Zone::Components::ZoneCameraComponent* camera = mode->zoneCamera();
        bool arrived = false;
        camera->MoveTo(camera->ClampPositionToArea(building.transform().position().xy()),
                       [&] { arrived = true; });
        for (int frame = 0; frame < 200 && !arrived; ++frame) world->Step(kFrame);
        ASSERT_TRUE(arrived);
        const Engine::Vec3 at =
            Engine::Camera::main(*world)->WorldToScreenPoint(building.transform().position());
        TapAt({at.x, at.y});
        world->StepSeconds(1, kFrame);
    }
    void TapControl(const Engine::Component& control) { TapAt(Testing::CenterOf(control)); }
    // Taps the control and returns what was debited meanwhile; the balance must have moved by that and by
    // what bees delivered in the same frames, nothing else.
    std::vector<Currency::Events::CurrencyDebitEvent> TapAndWatch(const Engine::Component& control) {
        std::vector<Currency::Events::CurrencyDebitEvent> debits;
        double credited = 0;
        const Engine::Subscription watchDebits = currencies->onDebit.Add(
            [&](const Currency::Events::CurrencyDebitEvent& e) { debits.push_back(e); });
        const Engine::Subscription watchCredits =
            currencies->onCredit.Add([&](const Currency::Events::CurrencyCreditEvent& e) {
                credited += e.currencyId == kHoney ? e.amount : 0;
            });
        const double before = Honey();
        TapControl(control);
        double debited = 0;
        for (const auto& d : debits) debited += d.currencyId == kHoney ? d.amount : 0;
        EXPECT_NEAR(Honey(), before - debited + credited, 1e-9);
        return debits;
    }
    static void ExpectPaid(const std::vector<Currency::Events::CurrencyDebitEvent>& debits,
                           const Currency::DataObjects::CurrencyAmount& price) {
        ASSERT_EQ(debits.size(), 1u);
        EXPECT_EQ(debits[0].currencyId, price.currencyId);
        EXPECT_DOUBLE_EQ(debits[0].amount, price.amount);
    }

    // What a price button shows: its icon, its amount and whether it takes taps.
    template <class Button>
    static void ExpectPrice(const Button* button, const Currency::DataObjects::CurrencyAmount& price,
                            bool enabled) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->textAmount.Get()->text, Numbers::ToNiceNumber(std::floor(price.amount)));
        EXPECT_EQ(button->isEnabled(), enabled);
        EXPECT_EQ(button->buttonImage.Get()->sprite.name,
                  enabled ? "ui_button_normal_0" : "ui_button_disabled_0");
    }
    static void ExpectInfo(const Game::UI::Widgets::ProductInfoPanel* info, std::int32_t level,
                           std::int32_t built, std::int32_t max) {
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->textLevel.Get()->text, std::to_string(level));
        EXPECT_EQ(info->textAmount.Get()->text, std::to_string(built) + "/" + std::to_string(max));
        EXPECT_FALSE(info->imageThumbnail.Get()->sprite.name.empty());
    }

    Framework::GameModes::GameModeManager* modes = nullptr;
    Framework::UI::Popups::PopupManager* popups = nullptr;
    Currency::Managers::CurrencyManager* currencies = nullptr;
    Managers::GeneratorManager* generators = nullptr;
    Managers::StorageManager* storages = nullptr;
    Managers::BaseManager* bases = nullptr;
    Managers::WorkerManager* workers = nullptr;
    Managers::WorkerZoneManager* zones = nullptr;
    Components::WorkerZoneGameMode* mode = nullptr;
    Components::WorkerZoneComponent* zone = nullptr;
};

// A locked field: the unlock popup shows the unlock price, is disabled until the honey is there and follows
// the balance at once; bought, the field is planted and the popup closes. Tapped again, the field offers its
// next level; buying it keeps the popup open on the new level's values.
TEST_F(BuildingPopupsTest, AFieldIsPlantedAndUpgradedFromItsPopups) {
    Components::GeneratorComponent* locked = nullptr;
    for (auto* g : zone->FindGenerators())
        if (!generators->IsGeneratorUnlocked(g->generatorId))
            locked = g;
    ASSERT_NE(locked, nullptr);
    const std::int32_t id = locked->generatorId;
    const std::int32_t planted = generators->GetNumGenerators(2);
    const std::int32_t fields = generators->GetMaxGenerators(2);
    const Currency::DataObjects::CurrencyAmount unlockPrice = generators->GetGeneratorCosts(id);
    ASSERT_EQ(unlockPrice.currencyId, kHoney);
    ASSERT_GT(unlockPrice.amount, 2);

    TapBuilding(locked->gameObject());
    auto* unlock = popups->Find<UnlockGeneratorPopup>("unlock_generator");
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->generatorId(), id);
    EXPECT_EQ(unlock->zoneId(), 2);
    ExpectInfo(unlock->info.Get(), 0, planted, fields);
    EXPECT_EQ(unlock->upgradeButton.Get()->imageIcon.Get()->sprite.name, "icon_honey_0");

    // The button follows the honey balance at once, in both directions; nectar arriving changes nothing.
    SetHoney(unlockPrice.amount);
    ExpectPrice(unlock->upgradeButton.Get(), unlockPrice, true);
    SetHoney(unlockPrice.amount - 1);  // one honey short
    ExpectPrice(unlock->upgradeButton.Get(), unlockPrice, false);
    currencies->Credit(kNectar, 1e6);
    EXPECT_FALSE(unlock->upgradeButton.Get()->isEnabled());
    // Short of the price a tap buys nothing and the popup stays.
    EXPECT_TRUE(TapAndWatch(*unlock->upgradeButton.Get()).empty());
    EXPECT_FALSE(generators->IsGeneratorUnlocked(id));
    ASSERT_EQ(popups->Find<UnlockGeneratorPopup>("unlock_generator"), unlock);

    SetHoney(unlockPrice.amount);
    ExpectPaid(TapAndWatch(*unlock->upgradeButton.Get()), unlockPrice);
    EXPECT_EQ(generators->GetGeneratorDataById(id)->level, 1);
    world->StepSeconds(1, kFrame);
    EXPECT_FALSE(popups->IsVisible("unlock_generator"));

    // Now planted: the upgrade popup, with what the next level adds.
    TapBuilding(locked->gameObject());
    auto* upgrade = popups->Find<UpgradeGeneratorPopup>("upgrade_generator");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->generatorId(), id);
    ExpectInfo(upgrade->info.Get(), 1, planted + 1, fields);
    const Currency::DataObjects::CurrencyAmount upgradePrice = generators->GetGeneratorCosts(id);
    ASSERT_GT(upgradePrice.amount, 1);
    SetHoney(upgradePrice.amount - 1);
    ExpectPrice(upgrade->upgradeButton.Get(), upgradePrice, false);
    SetHoney(upgradePrice.amount);
    ExpectPrice(upgrade->upgradeButton.Get(), upgradePrice, true);
    const auto expectGain = [&](const Game::UI::Widgets::ProductPropertyPanel* panel, double now,
                                double next) {
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->textValue.Get()->text, Numbers::ToNiceNumber(now));
        EXPECT_EQ(panel->textNextValue.Get()->text, "(+ " + Numbers::ToNiceNumber(next - now) + ")");
        EXPECT_EQ(panel->imageIcon.Get()->sprite.name, "icon_honey_0");
    };
    const auto* clover =
        generators->FindGeneratorDefinition(generators->GetGeneratorDataById(id)->generatorType);
    ASSERT_NE(clover, nullptr);
    ASSERT_NE(clover->GetProductionByLevel(2), clover->GetProductionByLevel(1));
    expectGain(upgrade->idleIncome.Get(), generators->GetIdleIncome(id, 1), generators->GetIdleIncome(id, 2));
    expectGain(upgrade->production.Get(), clover->GetProductionByLevel(1), clover->GetProductionByLevel(2));

    ExpectPaid(TapAndWatch(*upgrade->upgradeButton.Get()), upgradePrice);
    EXPECT_EQ(generators->GetGeneratorDataById(id)->level, 2);
    world->StepSeconds(1, kFrame);
    ASSERT_EQ(popups->Find<UpgradeGeneratorPopup>("upgrade_generator"), upgrade) << "stays open";
    ExpectInfo(upgrade->info.Get(), 2, planted + 1, fields);
    expectGain(upgrade->production.Get(), clover->GetProductionByLevel(2), clover->GetProductionByLevel(3));
    SetHoney(0);
    ExpectPrice(upgrade->upgradeButton.Get(), generators->GetGeneratorCosts(id), false);

    TapControl(*upgrade->closeButton.Get());
    world->StepSeconds(1, kFrame);
    EXPECT_FALSE(popups->IsVisible("upgrade_generator"));
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, ""));
}

// A locked storage: the unlock popup shows the unlock price and follows the honey balance; bought, the
// storage is built and the popup closes. Tapped again while it holds nothing to collect, it offers its next
// level's capacity and bonus, and stays open after the purchase.
TEST_F(BuildingPopupsTest, AStorageIsBuiltAndUpgradedFromItsPopups) {
    Components::StorageComponent* locked = nullptr;
    for (auto* st : zone->FindStorages())
        if (locked == nullptr && !storages->IsStorageUnlocked(st->storageId))
            locked = st;
    ASSERT_NE(locked, nullptr);
    const std::int32_t id = locked->storageId;
    const std::int32_t built = storages->GetNumStorages(2);
    const std::int32_t places = storages->GetMaxStorages(2);
    const Currency::DataObjects::CurrencyAmount unlockPrice = storages->GetStorageUnlockCosts(id);
    ASSERT_EQ(unlockPrice.currencyId, kHoney);
    ASSERT_GT(unlockPrice.amount, 2);

    TapBuilding(locked->gameObject());
    auto* unlock = popups->Find<UnlockStoragePopup>("unlock_storage");
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->storageId(), id);
    EXPECT_EQ(unlock->zoneId(), 2);
    ExpectInfo(unlock->info.Get(), 0, built, places);
    SetHoney(unlockPrice.amount - 1);  // one honey short
    ExpectPrice(unlock->unlockButton.Get(), unlockPrice, false);
    EXPECT_TRUE(TapAndWatch(*unlock->unlockButton.Get()).empty());
    EXPECT_FALSE(storages->IsStorageUnlocked(id));
    SetHoney(unlockPrice.amount);
    ExpectPrice(unlock->unlockButton.Get(), unlockPrice, true);
    ExpectPaid(TapAndWatch(*unlock->unlockButton.Get()), unlockPrice);
    EXPECT_EQ(storages->GetStorageData(id)->level, 1);
    world->StepSeconds(1, kFrame);
    EXPECT_FALSE(popups->IsVisible("unlock_storage"));

    ASSERT_FALSE(storages->CanCollectStorage(id));
    TapBuilding(locked->gameObject());
    auto* upgrade = popups->Find<UpgradeStoragePopup>("upgrade_storage");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->storageId(), id);
    ExpectInfo(upgrade->info.Get(), 1, built + 1, places);
    const auto* jar = storages->FindStorageDefinition(storages->GetStorageData(id)->storageType);
    ASSERT_NE(jar, nullptr);
    const auto expectGain = [](const Game::UI::Widgets::ProductPropertyPanel* panel, double now,
                               double next) {
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(next, now);
        EXPECT_EQ(panel->textValue.Get()->text, Numbers::ToNiceNumber(now));
        EXPECT_EQ(panel->textNextValue.Get()->text, "(+ " + Numbers::ToNiceNumber(next - now) + ")");
        EXPECT_EQ(panel->imageIcon.Get()->sprite.name, "icon_honey_0");
    };
    expectGain(upgrade->capacity.Get(), jar->GetCapacityByLevel(1), jar->GetCapacityByLevel(2));
    expectGain(upgrade->bonus.Get(), jar->GetBonusByLevel(1), jar->GetBonusByLevel(2));
    const Currency::DataObjects::CurrencyAmount upgradePrice = storages->GetStorageUpgradeCosts(id);
    ASSERT_GT(upgradePrice.amount, 0);
    SetHoney(upgradePrice.amount - 1);
    ExpectPrice(upgrade->upgradeButton.Get(), upgradePrice, false);
    SetHoney(upgradePrice.amount);
    ExpectPrice(upgrade->upgradeButton.Get(), upgradePrice, true);
    ExpectPaid(TapAndWatch(*upgrade->upgradeButton.Get()), upgradePrice);
    EXPECT_EQ(storages->GetStorageData(id)->level, 2);
    world->StepSeconds(1, kFrame);
    ASSERT_EQ(popups->Find<UpgradeStoragePopup>("upgrade_storage"), upgrade) << "stays open";
    ExpectInfo(upgrade->info.Get(), 2, built + 1, places);
    expectGain(upgrade->capacity.Get(), jar->GetCapacityByLevel(2), jar->GetCapacityByLevel(3));
    ExpectPrice(upgrade->upgradeButton.Get(), storages->GetStorageUpgradeCosts(id),
                storages->CanUpgradeStorage(id));

    // The backdrop shows around the panel, not under its centre.
    const Engine::Rect around =
        upgrade->backdrop.Get()->gameObject().GetComponent<Engine::RectTransform>()->screenRect();
    TapAt({around.x + 20, around.y + 20});
    world->StepSeconds(1, kFrame);
    EXPECT_FALSE(popups->IsVisible("upgrade_storage"));
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, ""));
}

// The hive: its popup shows what every bee gains with the hive's next level and sells the upgrade and one
// more bee, each button following its own price, and stays open after either purchase.
TEST_F(BuildingPopupsTest, TheHiveIsUpgradedAndSellsBeesFromItsPopup) {
    Components::BaseComponent* hive = zone->FindBase();
    ASSERT_NE(hive, nullptr);
    const std::int32_t id = hive->baseId;
    const auto* bee = workers->FindWorkerDefinition(zones->FindWorkZoneDefinitionById(2)->workerType);
    ASSERT_NE(bee, nullptr);
    const std::int32_t level = bases->GetBaseData(id)->level;
    const std::int32_t maxBees = workers->GetMaxWorkers(2);
    std::int32_t bees = workers->GetNumWorkers(2);
    ASSERT_GT(maxBees, bees + 2);
    SetHoney(0);

    TapBuilding(hive->gameObject());
    auto* popup = popups->Find<UpgradeBasePopup>("upgrade_base");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->baseId(), id);
    EXPECT_EQ(popup->zoneId(), 2);
    ExpectInfo(popup->info.Get(), level, bees, maxBees);
    EXPECT_EQ(popup->info.Get()->imageThumbnail.Get()->sprite.name, bee->thumbnail.name);
    // The hive's gains are trimmed: no blank before the closing parenthesis.
    const auto expectGain = [](const Game::UI::Widgets::ProductPropertyPanel* panel, double now,
                               double next) {
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(next, now);
        std::string gain = Numbers::ToNiceNumber(next - now);
        while (!gain.empty() && gain.back() == ' ') gain.pop_back();
        EXPECT_EQ(panel->textValue.Get()->text, Numbers::ToNiceNumber(now));
        EXPECT_EQ(panel->textNextValue.Get()->text, "(+ " + gain + ")");
    };
    const auto expectGains = [&](std::int32_t at) {
        expectGain(popup->idleIncome.Get(), bee->GetIdleIncomeByLevel(at), bee->GetIdleIncomeByLevel(at + 1));
        expectGain(popup->capacity.Get(), bee->GetCapacityByLevel(at), bee->GetCapacityByLevel(at + 1));
        expectGain(popup->speed.Get(), bee->GetSpeedByLevel(at), bee->GetSpeedByLevel(at + 1));
    };
    expectGains(level);
    EXPECT_EQ(popup->idleIncome.Get()->imageIcon.Get()->sprite.name, "icon_honey_0");
    EXPECT_EQ(popup->buildButton.Get()->imageCurrencyIcon.Get()->sprite.name, "icon_honey_0");

    // Bees, through the build button: the price shown is the one paid, and the button follows the balance.
    for (int bought = 0; bought < 2; ++bought) {
        const Currency::DataObjects::CurrencyAmount price = workers->GetWorkerBuildCosts(2);
        if (price.amount > 0) {
            SetHoney(price.amount - 1);
            ExpectPrice(popup->buildButton.Get(), price, false);
            EXPECT_TRUE(TapAndWatch(*popup->buildButton.Get()).empty());
            EXPECT_EQ(workers->GetNumWorkers(2), bees);
        }
        SetHoney(price.amount);
        ExpectPrice(popup->buildButton.Get(), price, true);
        const auto paid = TapAndWatch(*popup->buildButton.Get());
        if (price.amount > 0)
            ExpectPaid(paid, price);
        EXPECT_EQ(workers->GetNumWorkers(2), ++bees);
        ExpectInfo(popup->info.Get(), level, bees, maxBees);
    }
    EXPECT_GT(workers->GetWorkerBuildCosts(2).amount, 0) << "no bee was paid for";

    // The hive's next level.
    const Currency::DataObjects::CurrencyAmount price = bases->GetBaseUpgradeCosts(id);
    ASSERT_GT(price.amount, 1);
    SetHoney(price.amount - 1);
    ExpectPrice(popup->upgradeButton.Get(), price, false);
    SetHoney(price.amount);
    ExpectPrice(popup->upgradeButton.Get(), price, true);
    ExpectPaid(TapAndWatch(*popup->upgradeButton.Get()), price);
    EXPECT_EQ(bases->GetBaseData(id)->level, level + 1);
    world->StepSeconds(1, kFrame);
    ASSERT_EQ(popups->Find<UpgradeBasePopup>("upgrade_base"), popup) << "stays open";
    ExpectInfo(popup->info.Get(), level + 1, bees, maxBees);
    expectGains(level + 1);

    // A full zone sells no bee: the button is disabled and says so instead of a price.
    SetHoney(1e15);
    for (int tap = 0; tap < maxBees && workers->GetNumWorkers(2) < maxBees; ++tap)
        TapControl(*popup->buildButton.Get());
    ASSERT_EQ(workers->GetNumWorkers(2), maxBees);
    EXPECT_FALSE(popup->buildButton.Get()->isEnabled());
    EXPECT_EQ(popup->buildButton.Get()->textAmount.Get()->text, "Full");
    ExpectInfo(popup->info.Get(), level + 1, maxBees, maxBees);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, ""));
}

// A save replaced while a popup is open (the console's state.set, a load or an import) frees the records the
// popup showed: it looks them up again by id, so a record that went away reads as level 0 and buys nothing.
TEST_F(BuildingPopupsTest, APopupOutlivesTheRecordsItShows) {
    Components::GeneratorComponent* planted = nullptr;
    for (auto* g : zone->FindGenerators())
        if (generators->IsGeneratorUnlocked(g->generatorId))
            planted = g;
    ASSERT_NE(planted, nullptr);
    TapBuilding(planted->gameObject());
    auto* popup = popups->Find<UpgradeGeneratorPopup>("upgrade_generator");
    ASSERT_NE(popup, nullptr);
    SetHoney(1e9);
    ASSERT_TRUE(popup->upgradeButton.Get()->isEnabled());

    const Engine::Json replaced =
        Engine::Console::ExecuteLine(R"({"cmd":"state.set","document":"workerzones","value":{}})", *world);
    ASSERT_EQ(replaced["ok"], true) << replaced.dump();
    ASSERT_EQ(generators->GetGeneratorDataById(planted->generatorId), nullptr);
    SetHoney(2e9);  // the balance change refreshes the button from what the managers hold now
    EXPECT_FALSE(popup->upgradeButton.Get()->isEnabled());
    EXPECT_TRUE(TapAndWatch(*popup->upgradeButton.Get()).empty());
    // The action itself, as the tutorial or a stale tap would run it: nothing bought, the level refreshed.
    const double honey = Honey();
    popup->UpgradeGenerator();
    EXPECT_EQ(Honey(), honey);
    EXPECT_EQ(popup->info.Get()->textLevel.Get()->text, "0");
}

// At the top of its level table a field's next level is missing: it counts as 0, so both rows show the loss
// of the whole current value, and the button is disabled however much honey there is.
TEST_F(BuildingPopupsTest, AFieldAtItsTopLevelShowsNoNextLevel) {
    Components::GeneratorComponent* planted = nullptr;
    for (auto* g : zone->FindGenerators())
        if (generators->IsGeneratorUnlocked(g->generatorId))
            planted = g;
    ASSERT_NE(planted, nullptr);
    const std::int32_t id = planted->generatorId;
    TapBuilding(planted->gameObject());
    auto* popup = popups->Find<UpgradeGeneratorPopup>("upgrade_generator");
    ASSERT_NE(popup, nullptr);
    const auto* definition =
        generators->FindGeneratorDefinition(generators->GetGeneratorDataById(id)->generatorType);
    ASSERT_NE(definition, nullptr);
    const std::int32_t top = definition->GetMaxLevel();
    SetHoney(1e300);
    for (int step = 0; step < top && generators->CanUpgradeGenerator(id); ++step) popup->UpgradeGenerator();
    ASSERT_EQ(generators->GetGeneratorDataById(id)->level, top);
    EXPECT_EQ(popup->info.Get()->textLevel.Get()->text, std::to_string(top));
    EXPECT_FALSE(popup->upgradeButton.Get()->isEnabled());
    const double production = definition->GetProductionByLevel(top);
    ASSERT_GT(production, 0);
    EXPECT_EQ(popup->production.Get()->textNextValue.Get()->text,
              "(+ " + Numbers::ToNiceNumber(-production) + ")");
    const double income = generators->GetIdleIncome(id);
    ASSERT_GT(income, 0);
    EXPECT_EQ(popup->idleIncome.Get()->textNextValue.Get()->text,
              "(+ " + Numbers::ToNiceNumber(-income) + ")");
}

// The hive and a storage upgraded by taps to the top of their tables: there the upgrade button takes no tap
// however much honey there is, and a tap buys nothing.
TEST_F(BuildingPopupsTest, AtTheTopOfItsTableAnUpgradeButtonStaysDisabled) {
    SetHoney(1e15);
    Components::StorageComponent* storage = zone->FindStorages().front();
    const std::int32_t storageId = storage->storageId;
    TapBuilding(storage->gameObject());
    auto* unlock = popups->Find<UnlockStoragePopup>("unlock_storage");
    ASSERT_NE(unlock, nullptr);
    TapControl(*unlock->unlockButton.Get());
    world->StepSeconds(1, kFrame);
    ASSERT_TRUE(storages->IsStorageUnlocked(storageId));
    TapBuilding(storage->gameObject());
    auto* upgradeStorage = popups->Find<UpgradeStoragePopup>("upgrade_storage");
    ASSERT_NE(upgradeStorage, nullptr);
    const std::int32_t storageTop =
        storages->FindStorageDefinition(storages->GetStorageData(storageId)->storageType)->GetMaxLevel();
    for (int tap = 0; tap < storageTop && storages->GetStorageData(storageId)->level < storageTop; ++tap)
        TapControl(*upgradeStorage->upgradeButton.Get());
    ASSERT_EQ(storages->GetStorageData(storageId)->level, storageTop);
    EXPECT_FALSE(upgradeStorage->upgradeButton.Get()->isEnabled());
    EXPECT_TRUE(TapAndWatch(*upgradeStorage->upgradeButton.Get()).empty());
    TapControl(*upgradeStorage->closeButton.Get());
    world->StepSeconds(1, kFrame);

    Components::BaseComponent* hive = zone->FindBase();
    const std::int32_t baseId = hive->baseId;
    TapBuilding(hive->gameObject());
    auto* upgradeBase = popups->Find<UpgradeBasePopup>("upgrade_base");
    ASSERT_NE(upgradeBase, nullptr);
    const std::int32_t baseTop =
        bases->FindBaseDefinition(bases->GetBaseData(baseId)->baseType)->GetMaxLevel();
    for (int tap = 0; tap < baseTop && bases->GetBaseData(baseId)->level < baseTop; ++tap)
        TapControl(*upgradeBase->upgradeButton.Get());
    ASSERT_EQ(bases->GetBaseData(baseId)->level, baseTop);
    EXPECT_FALSE(upgradeBase->upgradeButton.Get()->isEnabled());
    EXPECT_TRUE(TapAndWatch(*upgradeBase->upgradeButton.Get()).empty());
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, ""));
}

// Each building popup opened with the arguments of another popup keeps its template's content, listens to
// nothing and buys nothing.
TEST_F(BuildingPopupsTest, APopupShownWithOtherArgumentsStaysEmpty) {
    const DataObjects::UpgradeBasePopupArgs baseArgs(2001);
    const DataObjects::UnlockGeneratorPopupArgs generatorArgs(2101);
    const struct {
        const char* popupId;
        const Framework::UI::Popups::PopupArgs* args;
    } cases[] = {{"unlock_generator", &baseArgs},    {"upgrade_generator", &generatorArgs},
                 {"unlock_storage", &generatorArgs}, {"upgrade_storage", &baseArgs},
                 {"upgrade_base", &generatorArgs},   {"upgrade_base", nullptr}};
    SetHoney(1e12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popupId);
        const std::size_t listeners = currencies->onChange.Count();
        popups->Show(c.popupId, c.args);
        world->StepSeconds(1, kFrame);
        auto* popup = popups->Find<BuildingPopup>(c.popupId);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->zoneId(), -1);
        EXPECT_EQ(currencies->onChange.Count(), listeners);
        EXPECT_EQ(popup->info.Get()->textLevel.Get()->text, "");
        for (auto* button :
             popup->gameObject().GetComponentsInChildren<Framework::UI::Widgets::StateButton>())
            EXPECT_TRUE(TapAndWatch(*button).empty()) << button->gameObject().Path();
        popups->HideAll();
        world->StepSeconds(1, kFrame);
    }
    EXPECT_EQ(generators->GetGeneratorDataById(2101)->level, 1);
    EXPECT_EQ(workers->GetNumWorkers(2), 0);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::UI
