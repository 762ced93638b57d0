#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/workerzone/dataobjects/ZoneMissionData.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}

namespace Modules::Game::WorkerZone::Missions::Handlers {
class ZoneMissionHandler;
}

namespace Modules::Game::WorkerZone::DataObjects::Missions {

using Game::WorkerZone::Missions::Handlers::ZoneMissionHandler;
using Localization = Framework::Localization::LocalizationManager;

// One goal of a zone's mission chain and its reward. A definition document names its kind in "type"; the
// base kind stands for no goal at all and makes no handler.
struct ZoneMissionDefinition {
    virtual ~ZoneMissionDefinition() = default;

    std::int32_t zoneMissionId = 0;  // unique over every zone, not negative
    std::string label;               // a localization key
    std::int32_t currencyId = 0;     // of the reward
    double reward = 0;

    // A new handler that listens for this mission's progress; nothing for the base kind.
    virtual std::unique_ptr<ZoneMissionHandler> CreateMissionHandler() const;
    // The localized label as it stands.
    virtual std::string GetMissionLabel(const Localization& localization, const ZoneMissionData& data) const;

    template <class V>
    void Visit(V& v) {
        v("zoneMissionId", zoneMissionId);
        v("label", label);
        v("currencyId", currencyId);
        v("reward", reward);
    }

protected:
    // The label with "{value}", "{valueRequired}" and "{<name>}" (the kind's own number) filled in.
    std::string LabelWith(const Localization& localization, const ZoneMissionData& data, const char* name,
                          std::int32_t number) const;
};

// The kinds whose goal is an amount: their label may show it as "{amount}".
struct AmountZoneMissionDefinition : ZoneMissionDefinition {
    std::int32_t amount = 0;

    std::string GetMissionLabel(const Localization& l, const ZoneMissionData& data) const override {
        return LabelWith(l, data, "amount", amount);
    }
    template <class V>
    void Visit(V& v) {
        ZoneMissionDefinition::Visit(v);
        v("amount", amount);
    }
};

// The kinds whose goal is a level: their label may show it as "{level}".
struct LevelZoneMissionDefinition : ZoneMissionDefinition {
    std::int32_t level = 0;

    std::string GetMissionLabel(const Localization& l, const ZoneMissionData& data) const override {
        return LabelWith(l, data, "level", level);
    }
    template <class V>
    void Visit(V& v) {
        ZoneMissionDefinition::Visit(v);
        v("level", level);
    }
};

// Unlocked generators of the zone; those unlocked before the mission started count too.
struct ReachGeneratorAmountZoneMissionDefinition : AmountZoneMissionDefinition {
    std::unique_ptr<ZoneMissionHandler> CreateMissionHandler() const override;
};

// Some generator of the zone at `level` or above, reached by an upgrade.
struct ReachGeneratorLevelMissionDefinition : LevelZoneMissionDefinition {
    std::unique_ptr<ZoneMissionHandler> CreateMissionHandler() const override;
};

// Unlocked storages of the zone; those unlocked before the mission started count too.
struct ReachStorageAmountZoneMissionDefinition : AmountZoneMissionDefinition {
    std::unique_ptr<ZoneMissionHandler> CreateMissionHandler() const override;
};

// Some storage of the zone at `level` or above, reached by an upgrade.
struct ReachStorageLevelZoneMissionDefinition : LevelZoneMissionDefinition {
    std::unique_ptr<ZoneMissionHandler> CreateMissionHandler() const override;
};

// Workers bought in the zone after the mission started.
struct ReachWorkerAmountZoneMissionDefinition : AmountZoneMissionDefinition {
    std::unique_ptr<ZoneMissionHandler> CreateMissionHandler() const override;
};

// The workers' level, which is the zone's highest base level, at `level` or above, reached by an upgrade.
struct ReachWorkerLevelZoneMissionDefinition : LevelZoneMissionDefinition {
    std::unique_ptr<ZoneMissionHandler> CreateMissionHandler() const override;
};

// Any generator of the zone unlocked after the mission started.
struct UnlockGeneratorZoneMissionDefinition : ZoneMissionDefinition {
    std::unique_ptr<ZoneMissionHandler> CreateMissionHandler() const override;
};

// Any storage of the zone unlocked after the mission started.
struct UnlockStorageZoneMissionDefinition : ZoneMissionDefinition {
    std::unique_ptr<ZoneMissionHandler> CreateMissionHandler() const override;
};

// Its handler listens to nothing, so nothing in the game advances it yet: a chain never ships one.
struct UnlockBaseZoneMissionDefinition : ZoneMissionDefinition {
    std::unique_ptr<ZoneMissionHandler> CreateMissionHandler() const override;
};

}  // namespace Modules::Game::WorkerZone::DataObjects::Missions
