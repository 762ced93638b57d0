#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/ui/widgets/CurrencyButton.h"
#include "game/ui/widgets/Panels.h"
#include "game/ui/widgets/UpgradeButton.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::WorkerZone::DataObjects {
struct BaseDefinition;
struct GeneratorDefinition;
struct StorageDefinition;
struct WorkerDefinition;
struct WorkerZoneDefinition;
}  // namespace Modules::Game::WorkerZone::DataObjects
namespace Modules::Game::WorkerZone::Managers {
class BaseManager;
class GeneratorManager;
class StorageManager;
class WorkerManager;
class WorkerZoneManager;
}  // namespace Modules::Game::WorkerZone::Managers

namespace Modules::Game::WorkerZone::UI {

// What every popup of a tapped building shares: the managers it reads and buys through, the info panel at
// its top, and its prices, which follow the balance while it is open. It changes nothing by itself.
class BuildingPopup : public Framework::UI::Popups::PopupBehaviour {
public:
    Engine::ObjectRef<Game::UI::Widgets::ProductInfoPanel> info;

    void Awake() override;
    // Arguments of another kind leave the popup as its template shows it.
    void Init(const Framework::UI::Popups::PopupArgs* args) final;

    // Set once Init has accepted its arguments: the building's zone.
    std::int32_t zoneId() const { return zoneId_; }

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("info", info);
    }

protected:
    // Takes the building out of the arguments and finds its record and definition; false when they are
    // of another kind or name nothing.
    virtual bool Accept(const Framework::UI::Popups::PopupArgs* args) = 0;
    // Everything the popup shows.
    virtual void Refresh() = 0;
    // Only the prices and whether they can be paid.
    virtual void RefreshButtons() = 0;
    // A balance change of this currency refreshes the buttons.
    virtual bool Prices(std::int32_t currencyId) const = 0;

    void ShowInfo(const Engine::AssetRef<Engine::Sprite>& thumbnail, std::int32_t level, double amount,
                  double maxAmount);
    Engine::AssetRef<Engine::Sprite> IconOf(std::int32_t currencyId) const;
    void ShowPrice(Game::UI::Widgets::CurrencyButton* button,
                   const Currency::DataObjects::CurrencyAmount& price, bool enabled) const;
    void ShowPrice(Game::UI::Widgets::UpgradeButton* button,
                   const Currency::DataObjects::CurrencyAmount& price, bool enabled) const;

    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Managers::WorkerZoneManager> zones_;
    Engine::Ref<Managers::GeneratorManager> generators_;
    Engine::Ref<Managers::StorageManager> storages_;
    Engine::Ref<Managers::BaseManager> bases_;
    Engine::Ref<Managers::WorkerManager> workers_;
    std::int32_t zoneId_ = -1;
};

// A property's value now, and the gain of the next level as "(+ gain)". `trimGain` drops the blank that the
// display form of amounts leaves after a number without a thousands suffix.
void ShowProperty(Game::UI::Widgets::ProductPropertyPanel* panel,
                  const Engine::AssetRef<Engine::Sprite>* icon, double current, double next, bool trimGain);

// The generator popups' common part.
class GeneratorPopup : public BuildingPopup {
public:
    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> upgradeButton;

    std::int32_t generatorId() const { return generatorId_; }

    template <class V>
    void Visit(V& v) {
        BuildingPopup::Visit(v);
        v("upgradeButton", upgradeButton);
    }

protected:
    bool AcceptGenerator(std::int32_t generatorId);
    bool Prices(std::int32_t currencyId) const override;
    // Read from the saved record each time: a loaded or replaced save frees the records (none: 0).
    std::int32_t Level() const;
    void ShowGeneratorInfo();
    void ShowGeneratorPrice(bool enabled);

    std::int32_t generatorId_ = -1;
    const DataObjects::GeneratorDefinition* definition_ = nullptr;
};

// "unlock_generator": what the first level of a locked generator costs.
class UnlockGeneratorPopup : public GeneratorPopup {
public:
    void Awake() override;
    // Unlocks when it can be paid, then closes.
    void UnlockGenerator();

protected:
    bool Accept(const Framework::UI::Popups::PopupArgs* args) override;
    void Refresh() override;
    void RefreshButtons() override;
};

// "upgrade_generator": the income and production a generator gains with its next level, and its price.
class UpgradeGeneratorPopup : public GeneratorPopup {
public:
    Engine::ObjectRef<Game::UI::Widgets::ProductPropertyPanel> idleIncome;
    Engine::ObjectRef<Game::UI::Widgets::ProductPropertyPanel> production;

    void Awake() override;
    // Stays open, so several levels can be bought in a row.
    void UpgradeGenerator();

    template <class V>
    void Visit(V& v) {
        GeneratorPopup::Visit(v);
        v("idleIncome", idleIncome);
        v("production", production);
    }

protected:
    bool Accept(const Framework::UI::Popups::PopupArgs* args) override;
    void Refresh() override;
    void RefreshButtons() override;
};

// The storage popups' common part.
class StoragePopup : public BuildingPopup {
public:
    std::int32_t storageId() const { return storageId_; }

protected:
    bool AcceptStorage(std::int32_t storageId);
    bool Prices(std::int32_t currencyId) const override;
    // Read from the saved record each time: a loaded or replaced save frees the records (none: 0).
    std::int32_t Level() const;
    void ShowStorageInfo();

    std::int32_t storageId_ = -1;
    const DataObjects::StorageDefinition* definition_ = nullptr;
};

// "unlock_storage": what a locked storage costs.
class UnlockStoragePopup : public StoragePopup {
public:
    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> unlockButton;

    void Awake() override;
    // Unlocks when it can be paid, then closes.
    void UnlockStorage();

    template <class V>
    void Visit(V& v) {
        StoragePopup::Visit(v);
        v("unlockButton", unlockButton);
    }

protected:
    bool Accept(const Framework::UI::Popups::PopupArgs* args) override;
    void Refresh() override;
    void RefreshButtons() override;
};

// "upgrade_storage": the capacity and bonus a storage gains with its next level, and its price.
class UpgradeStoragePopup : public StoragePopup {
public:
    Engine::ObjectRef<Game::UI::Widgets::ProductPropertyPanel> capacity;
    Engine::ObjectRef<Game::UI::Widgets::ProductPropertyPanel> bonus;
    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> upgradeButton;

    void Awake() override;
    // Stays open, so several levels can be bought in a row.
    void UpgradeStorage();

    template <class V>
    void Visit(V& v) {
        StoragePopup::Visit(v);
        v("capacity", capacity);
        v("bonus", bonus);
        v("upgradeButton", upgradeButton);
    }

protected:
    bool Accept(const Framework::UI::Popups::PopupArgs* args) override;
    void Refresh() override;
    void RefreshButtons() override;

    const DataObjects::WorkerZoneDefinition* zone_ = nullptr;
};

// "upgrade_base": what the zone's bees gain with the base's next level, its price, and buying one more bee.
class UpgradeBasePopup : public BuildingPopup {
public:
    Engine::ObjectRef<Game::UI::Widgets::ProductPropertyPanel> idleIncome;
    Engine::ObjectRef<Game::UI::Widgets::ProductPropertyPanel> capacity;
    Engine::ObjectRef<Game::UI::Widgets::ProductPropertyPanel> speed;
    Engine::ObjectRef<Game::UI::Widgets::UpgradeButton> upgradeButton;
    Engine::ObjectRef<Game::UI::Widgets::UpgradeButton> buildButton;

    void Awake() override;
    // Both stay open.
    void UpgradeBase();
    void BuildWorker();

    std::int32_t baseId() const { return baseId_; }

    template <class V>
    void Visit(V& v) {
        BuildingPopup::Visit(v);
        v("idleIncome", idleIncome);
        v("capacity", capacity);
        v("speed", speed);
        v("upgradeButton", upgradeButton);
        v("buildButton", buildButton);
    }

protected:
    bool Accept(const Framework::UI::Popups::PopupArgs* args) override;
    void Refresh() override;
    void RefreshButtons() override;
    bool Prices(std::int32_t currencyId) const override;

private:
    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    std::int32_t baseId_ = -1;
    const DataObjects::WorkerZoneDefinition* zone_ = nullptr;
    const DataObjects::BaseDefinition* definition_ = nullptr;
    const DataObjects::WorkerDefinition* worker_ = nullptr;
};

}  // namespace Modules::Game::WorkerZone::UI
