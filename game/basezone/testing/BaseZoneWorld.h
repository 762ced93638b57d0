/*
 * Builds a self-contained game for base-zone tests: the constructor freezes the Unix clock and
 * writes definitions and templates as JSON into temporary content, and StartServices then creates
 * the managers that read them. Between the two steps a test can still change the save store or add
 * content. Afterwards it works through the manager pointers and moves time by hand with Advance.
 * The ids, costs and tree shapes in the JSON are what the tests' expected values rest on, so a
 * change there has to be carried over to them.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/UnixClock.h"
#include "engine/testing/TempContent.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/managers/BaseZoneManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/exploration/managers/ExplorationManager.h"
#include "game/research/managers/ResearchManager.h"
#include "game/resources/managers/ResourceManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::BaseZone::Testing {

// A small game with base zones, on a frozen Unix clock:
//   zone 1 "base"    (base zone) — 501 research building (type 1), 502 scout tower (type 2), under "East":
//                                  503 laboratory (type 3) and 504 manager house (type 4)
//   zone 2 "meadow"  (a plain zone, no buildings)
//   zone 7 "outpost" (base zone whose zone component sits below the root) — 701 hut (type 4); the stray
//                                  building 799 beside the zone component belongs to no zone
// Level tables (honey 1 builds, royal jelly 3 finishes):
//   type 1: level 1 costs 100, 2 per minute, 900 s; level 2 costs 400, 4 per minute, 1800.9 s
//   type 2: level 1 costs 50, 1 per minute, 600 s;  level 2 costs 200, 1 per minute, 1200 s
//   type 3: level 1 costs 5000 (more than the 1000 honey a player starts with)
//   type 4: level 1 costs 10, 1 per minute, 60 s
// Balances at the start: 1000 honey, 20 royal jelly. Three resources (1, 2, 3).
class BaseZoneWorld {
public:
    // The clock's first reading, in Unix seconds. Times that a test saves by hand can be placed
    // around it, such as 1'699'999'000, which is 1000 seconds earlier.
    static constexpr std::int64_t kStart = 1'700'000'000;

    // The members are already constructed when this body runs, so the content folder can be
    // written to. No service exists yet, and the manager pointers stay null until StartServices.
    BaseZoneWorld() {
        Engine::UnixClock::Set(kStart);
        WriteContent();
    }
    // The clock is static state shared by the whole process, so it has to be released or the next
    // test would inherit the frozen time.
    ~BaseZoneWorld() { Engine::UnixClock::Release(); }
    // A copy would release the shared clock a second time and hold pointers to managers that
    // belong to the first world.
    BaseZoneWorld(const BaseZoneWorld&) = delete;
    BaseZoneWorld& operator=(const BaseZoneWorld&) = delete;

    // The services in the order the game builds them; `resourceDefinitions` names the resource list.
    void StartServices(const std::string& resourceDefinitions = "resources") {
        // Each callback names the asset its manager reads. The names match the files under
        // "definitions/" that WriteContent has written, without the ".json".
        currencies = &game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
            m.currencyDefinitions =
                Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("currencies");
        });
        resources = &game.AddService<Resources::Managers::ResourceManager>("Resources", [&](auto& m) {
            m.resourceDefinitions =
                Engine::AssetRef<Resources::DataObjects::ResourceDefinitions>(resourceDefinitions);
        });
        zones = &game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        // Comes after the zone manager, because its Awake looks that service up and walks the zone
        // list, and before the base-building manager, which fills the records made here. It takes
        // no callback since it has no definition asset of its own.
        baseZones = &game.AddService<Managers::BaseZoneManager>("BaseZones");
        buildings = &game.AddService<Managers::BaseBuildingManager>("BaseBuildings", [](auto& m) {
            m.baseBuildingDefinitions = Engine::AssetRef<DataObjects::BaseBuildingDefinitions>("buildings");
        });
        research = &game.AddService<Research::Managers::ResearchManager>("Research", [](auto& m) {
            m.researchDefinitions = Engine::AssetRef<Research::DataObjects::ResearchDefinitions>("research");
        });
        exploration = &game.AddService<Exploration::Managers::ExplorationManager>("Exploration", [](auto& m) {
            m.explorationBeeDefinitions =
                Engine::AssetRef<Exploration::DataObjects::ExplorationBeeDefinitions>("explorationbees");
        });
    }

    // The narrowing to 32 bits is harmless near kStart: 1'700'000'000 lies below the limit of
    // 2'147'483'647, which leaves room to advance by some 447 million seconds.
    static std::int32_t Now() { return static_cast<std::int32_t>(Engine::UnixClock::Now()); }
    static void Advance(std::int64_t seconds) { Engine::UnixClock::Advance(seconds); }
    // Currency 1 is honey and 3 is jelly in the currency list below; there is no currency 2.
    double Honey() const { return currencies->GetAmount(1); }
    // While set, the balances stay but no currency has a definition, so every debit is refused.
    void SetCurrenciesUndefined(bool undefined) const {
        // Only the asset name is switched, to a list with no items; the amounts live elsewhere and
        // are not touched. Passing false brings the normal list back.
        currencies->currencyDefinitions.name = undefined ? "nocurrencies" : "currencies";
    }
    double Jelly() const { return currencies->GetAmount(3); }

    // The content is declared before the game and so is destroyed after it, which keeps the files
    // in place while the services shut down.
    Engine::Testing::TempContent content;
    Game::Testing::ServiceWorld game;
    // These pointers don't own their managers; the game does. They are set by StartServices and
    // must not be used before it.
    Currency::Managers::CurrencyManager* currencies = nullptr;
    Resources::Managers::ResourceManager* resources = nullptr;
    Zone::Managers::ZoneManager* zones = nullptr;
    Managers::BaseZoneManager* baseZones = nullptr;
    Managers::BaseBuildingManager* buildings = nullptr;
    Research::Managers::ResearchManager* research = nullptr;
    Exploration::Managers::ExplorationManager* exploration = nullptr;

private:
    // One building of the test template: the shared parts and a building component of `kind` naming them.
    static std::string Building(const std::string& name, const std::string& kind, int id, int type) {
        // Only name, kind, id and type vary. The remaining strings are paths to children of the
        // shared template "zones/building", so renaming a child there means changing it here too.
        // For ("Tower", "ScoutTowerBuildingComponent", 502, 2) the result is one object named
        // "Tower" whose added component carries id 502 and type 2.
        return R"({ "template": "zones/building", "name": ")" + name + R"(", "components": [ { "type": ")" +
               kind + R"(", "baseBuildingId": )" + std::to_string(id) + R"(, "baseBuildingType": )" +
               std::to_string(type) +
               R"(, "buildingBase": "Base", "spriteArrayRenderer": "Visual/Picture", "spriteLocked": "Lock",
                    "spriteHammer": "Hammer", "timerCanvas": "Timer", "timer": "Timer" } ] })";
    }

    void WriteContent() const {
        content.Write("definitions/currencies.json", R"({ "items": [
            { "currencyId": 1, "name": "honey", "defaultAmount": 1000 },
            { "currencyId": 3, "name": "jelly", "defaultAmount": 20 } ] })");
        content.Write("definitions/nocurrencies.json", R"({ "items": [] })");
        content.Write("definitions/resources.json", R"({ "items": [
            { "resourceId": 1, "name": "pollen" }, { "resourceId": 2, "name": "propolis" },
            { "resourceId": 3, "name": "wax" } ] })");
        // A longer list for tests that need more than three resources; it is used only when
        // StartServices is called with "resources6".
        content.Write("definitions/resources6.json", R"({ "items": [
            { "resourceId": 1 }, { "resourceId": 2 }, { "resourceId": 3 }, { "resourceId": 4 },
            { "resourceId": 5 }, { "resourceId": 6 } ] })");
        // This order is the order of the new save records: zone 1 comes first and zone 7 second,
        // with the meadow between them skipped.
        content.Write("definitions/zones.json",
                      R"({ "zoneDefinitions": [ "zones/base", "zones/meadow", "zones/outpost" ] })");
        // The "type" entry makes this a base zone. The meadow has none and stays a plain zone,
        // which the cast in BaseZoneManager filters out.
        content.Write("definitions/zones/base.json",
                      R"({ "type": "BaseZoneDefinition", "zoneId": 1, "name": "base", "unlocked": true,
                           "zonePrefab": "zones/base" })");
        content.Write("definitions/zones/meadow.json",
                      R"({ "zoneId": 2, "name": "meadow", "unlocked": true })");
        content.Write("definitions/zones/outpost.json",
                      R"({ "type": "BaseZoneDefinition", "zoneId": 7, "name": "outpost",
                           "zonePrefab": "zones/outpost" })");
        // The shared body of the buildings in zone 1. Its children "Base", "Visual/Picture",
        // "Lock", "Hammer" and "Timer" are the ones that Building refers to by path.
        content.Write("templates/zones/building.json", R"({
            "name": "Building",
            "components": [ { "type": "InteractableComponent", "model": "Visual" } ],
            "children": [
              { "name": "Base" },
              { "name": "Visual", "children": [ { "name": "Picture", "scale": [2, 2], "components": [
                  { "type": "SpriteRenderer" },
                  { "type": "SpriteArrayRenderer", "spriteRenderer": ".",
                    "sprites": [ "level0", "level1", "level2", "level3" ] } ] } ] },
              { "name": "Lock" },
              { "name": "Hammer", "rotation": 5 },
              { "name": "Timer", "components": [ { "type": "Text" } ] } ] })");
        // The raw string is closed around each Building call, so the commas between siblings have
        // to be written by hand. Two buildings are direct children and two sit under "East", which
        // makes a search that stops at the first level miss 503 and 504.
        content.Write("templates/zones/base.json",
                      R"({
            "name": "Base",
            "components": [ { "type": "BaseZoneComponent", "background": "Background" } ],
            "children": [
              { "name": "Background", "position": [2, 3],
                "components": [ { "type": "SpriteRenderer", "sprite": "background" } ] },
              )" + Building("Research", "ResearchBuildingComponent", 501, 1) +
                          ", " + Building("Tower", "ScoutTowerBuildingComponent", 502, 2) + R"(,
              { "name": "East", "children": [ )" +
                          Building("Lab", "LaboratoryBuildingComponent", 503, 3) + ", " +
                          Building("House", "ManagerHouseBuildingComponent", 504, 4) + " ] } ] }");
        // Here the zone component sits on the child "Zone" and not on the root. A search from the
        // root would also pick up 799 under "Stray"; one that starts at the component finds just
        // 701.
        content.Write("templates/zones/outpost.json", R"({
            "name": "Outpost",
            "children": [
              { "name": "Stray", "components": [
                  { "type": "BaseBuildingComponent", "baseBuildingId": 799, "baseBuildingType": 4 } ] },
              { "name": "Zone", "components": [ { "type": "BaseZoneComponent" } ], "children": [
                  { "name": "Hut", "components": [
                      { "type": "ManagerHouseBuildingComponent", "baseBuildingId": 701, "baseBuildingType": 4 } ] }
              ] } ] })");
        // Both levels of type 1 cost 100 + 400 = 500 honey, which the starting 1000 covers, while
        // the 5000 of type 3 is out of reach without a credit. The duration of 1800.9 is
        // fractional on purpose of the data: whole-second times show how the fraction is handled.
        content.Write("definitions/buildings.json", R"({ "items": [
            { "baseBuildingType": 1, "name": "building_research", "currencyId": 1, "currencyIdFinish": 3, "levels": [
                { "level": 1, "costs": 100, "finishCosts": 2, "duration": 900 },
                { "level": 2, "costs": 400, "finishCosts": 4, "duration": 1800.9 } ] },
            { "baseBuildingType": 2, "name": "building_scouttower", "currencyId": 1, "currencyIdFinish": 3, "levels": [
                { "level": 1, "costs": 50, "finishCosts": 1, "duration": 600 },
                { "level": 2, "costs": 200, "finishCosts": 1, "duration": 1200 } ] },
            { "baseBuildingType": 3, "name": "building_laboratory", "currencyId": 1, "currencyIdFinish": 3, "levels": [
                { "level": 1, "costs": 5000, "finishCosts": 1, "duration": 600 } ] },
            { "baseBuildingType": 4, "name": "building_managerhouse", "currencyId": 1, "currencyIdFinish": 3, "levels": [
                { "level": 1, "costs": 10, "finishCosts": 1, "duration": 60 } ] } ] })");
    }
};

}  // namespace Modules::Game::BaseZone::Testing
