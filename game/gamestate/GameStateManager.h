#pragma once

#include <string>
#include <type_traits>

#include "engine/data/ContentError.h"
#include "engine/data/Json.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/analytics/dataobjects/TrackingData.h"
#include "game/basezone/dataobjects/BaseZoneData.h"
#include "game/currency/dataobjects/CurrencyQuantity.h"
#include "game/exploration/dataobjects/ExplorationBeeData.h"
#include "game/idleincome/dataobjects/IdleIncomeData.h"
#include "game/missions/dataobjects/MissionData.h"
#include "game/research/dataobjects/ResearchData.h"
#include "game/resources/dataobjects/ResourceQuantity.h"
#include "game/tutorial/dataobjects/TutorialData.h"
#include "game/workerzone/dataobjects/WorkerZoneData.h"
#include "game/zone/dataobjects/ZoneData.h"

namespace Modules::Game::GameState::Managers {

// The save store: holds the player's whole progress as eleven records, each saved as one JSON document
// under its own key of the engine's preference store. Everything is loaded when the store wakes and
// written back when the app is paused or quits, never at any other time. Managers change the live records
// in place; they never copy them.
class GameStateManager : public Framework::Services::ServiceBehaviour {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The live records. Load() replaces their contents, so only references to these top-level records stay
    // valid across it; it runs once, on creation, before any other manager looks.
    Currency::DataObjects::CurrencyQuantityCollection& currencyQuantityCollection() { return currencies_; }
    Resources::DataObjects::ResourceQuantityCollection& resourceQuantityCollection() { return resources_; }
    Exploration::DataObjects::ExplorationBeeDataCollection& explorationBeeDataCollection() {
        return explorations_;
    }
    Missions::DataObjects::MissionDataCollection& missionDataCollection() { return missions_; }
    Research::DataObjects::ResearchDataCollection& researchDataCollection() { return researches_; }
    BaseZone::DataObjects::BaseZoneDataCollection& baseZoneDataCollection() { return baseZones_; }
    WorkerZone::DataObjects::WorkerZoneDataCollection& workerZoneDataCollection() { return workerZones_; }
    Zone::DataObjects::ZoneDataCollection& zoneDataCollection() { return zones_; }
    Tutorial::DataObjects::TutorialDataCollection& tutorialDataCollection() { return tutorial_; }
    IdleIncome::DataObjects::IdleIncomeData& idleIncomeData() { return idleIncome_; }
    Analytics::DataObjects::TrackingData& trackingData() { return tracking_; }

    // Every document in turn, in load and save order: f(key, record).
    template <class F>
    void ForEachDocument(F&& f) {
        f("currencies", currencies_);
        f("resources", resources_);
        f("explorations", explorations_);
        f("missions", missions_);
        f("researches", researches_);
        f("basezones", baseZones_);
        f("workerzones", workerZones_);
        f("zones", zones_);
        f("tutorial", tutorial_);
        f("idleincome", idleIncome_);
        f("tracking", tracking_);
    }

    // Reads every document and replaces the held records with what was read.
    void Load();
    // Writes every document and flushes the preference store. False when the flush did not reach the
    // disk: the store then still holds the previous save, and the next save tries again. A store that never
    // loaded (its creation did not run) writes nothing: its records are not the player's, and writing them
    // would wipe the save.
    bool Save();
    // Whether Load() has run, so that the records hold what the preference store held.
    bool IsLoaded() const { return loaded_; }

    // The record stored under `prefsKey`; a fresh one when there is none. A document that cannot be read is
    // kept aside under "<prefsKey>.broken-<unix seconds>" before anything can overwrite it, and a fresh
    // record is returned.
    template <class T>
    T Load(const std::string& prefsKey) {
        const std::string text = StoredText(prefsKey);
        if (text.empty())
            return T{};
        T record{};
        Engine::ContentReport report = Engine::ContentReport::HoldingOutOfRange();
        if (Engine::FromJsonText(text, record, report, prefsKey)) {
            report.LogWarnings();  // numbers held in range: the document is kept, the log says where
            return record;
        }
        SetAsideUnreadable(prefsKey, text, report);
        return T{};
    }

    // Replaces what `prefsKey` held with the JSON text of `data`; reaches the disk with the next flush.
    template <class T>
    void Save(const std::string& prefsKey, const T& data) {
        StoreText(prefsKey, Engine::ToJsonText(data));
    }

private:
    bool loaded_ = false;

    // The stored text of a document, or nothing when the key holds none. An entry of the wrong kind (an
    // integer where a document belongs) is kept aside as unreadable and reads as nothing.
    static std::string StoredText(const std::string& prefsKey);
    static void StoreText(const std::string& prefsKey, const std::string& text);
    static void SetAsideUnreadable(const std::string& prefsKey, const std::string& text,
                                   const Engine::ContentReport& report);

    Currency::DataObjects::CurrencyQuantityCollection currencies_;
    Resources::DataObjects::ResourceQuantityCollection resources_;
    Exploration::DataObjects::ExplorationBeeDataCollection explorations_;
    Missions::DataObjects::MissionDataCollection missions_;
    Research::DataObjects::ResearchDataCollection researches_;
    BaseZone::DataObjects::BaseZoneDataCollection baseZones_;
    WorkerZone::DataObjects::WorkerZoneDataCollection workerZones_;
    Zone::DataObjects::ZoneDataCollection zones_;
    Tutorial::DataObjects::TutorialDataCollection tutorial_;
    IdleIncome::DataObjects::IdleIncomeData idleIncome_;
    Analytics::DataObjects::TrackingData tracking_;
};

}  // namespace Modules::Game::GameState::Managers
