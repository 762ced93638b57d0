/*
 * Builds a small world of bases and queens for tests. The constructor writes zone templates and
 * definitions as JSON content and registers the hive sprites; StartServices then creates the
 * managers, which refer to those definitions by name. Zone, Base, Queen and SetBalance work
 * through the manager pointers that StartServices fills, so they must come after it, and with ids
 * the managers know, because the lookup results are dereferenced at once.
 */
#pragma once

#include <string>

#include "engine/data/Assets.h"
#include "engine/testing/TempContent.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/workerzone/managers/BaseManager.h"
#include "game/workerzone/managers/BuildingManager.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Testing {

// The authored world of the base and queen tests, as the game's content would give it:
// - zone 1 is a base zone; zone 2 (meadow, queen type 2) has the hive 2001 (initial level left at its
//   default), the hive 2002 authored at level 3 and the shed 2003 whose type has no definition; zone 3
//   (heath, queen type 3) has the hive 3001 that is priced in currency 7, which has no definition; zone 4
//   (bare) has no bases and a queen type without a definition.
// - base type 231 costs currency 1: level 2 for 250 (40 experience), 3 for 700 (80), 4 for 1800 (140).
// - queen type 2 pays in currency 2: level 1 at 100 experience (50), 2 at 300 (120), 3 at 600 (300).
class BaseWorld {
public:
    // Numbers and names tie the pieces together: "zones" lists z/zone2, which names the template
    // zones/meadow; the base 2001 in that template has baseType 231, the buildingType of b/hive;
    // and queenType 2 of the zone is an entry of "queens". Changing one side of such a pair needs
    // the same change on the other.
    BaseWorld() {
        // Hive2 sits one level deeper, under Fields, so a search of the root's direct children
        // alone would miss it. Only the first hive carries renderers, an interactable and a
        // collider; the other two have just their BaseComponent.
        content.Write("templates/zones/meadow.json", R"({ "name": "Meadow",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [
              { "name": "Hive", "position": [3, 4], "components": [
                  { "type": "BaseComponent", "baseId": 2001, "baseType": 231, "spriteArrayRenderer": "." },
                  { "type": "SpriteRenderer" },
                  { "type": "SpriteArrayRenderer", "spriteRenderer": ".",
                    "sprites": [ "hive_0", "hive_1", "hive_2", "hive_3" ] },
                  { "type": "InteractableComponent" },
                  { "type": "BoxCollider2D", "size": [2, 2] } ] },
              { "name": "Fields", "children": [
                  { "name": "Hive2", "components": [
                      { "type": "BaseComponent", "baseId": 2002, "baseType": 231, "initialLevel": 3 } ] } ] },
              { "name": "Shed", "components": [ { "type": "BaseComponent", "baseId": 2003, "baseType": 299 } ] } ] })");
        content.Write("templates/zones/heath.json", R"({ "name": "Heath",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [ { "name": "Hive", "components": [
                { "type": "BaseComponent", "baseId": 3001, "baseType": 232 } ] } ] })");
        content.Write("templates/zones/bare.json",
                      R"({ "name": "Bare", "components": [ { "type": "WorkerZoneComponent" } ] })");
        // No "type" is given here, while the three zones below name WorkerZoneDefinition and add a
        // prefab and a queen type.
        content.Write("definitions/z/zone1.json", R"({ "zoneId": 1, "unlocked": true })");
        content.Write("definitions/z/zone2.json", R"({ "type": "WorkerZoneDefinition", "zoneId": 2,
            "zonePrefab": "zones/meadow", "currencyId": 1, "queenType": 2 })");
        content.Write("definitions/z/zone3.json", R"({ "type": "WorkerZoneDefinition", "zoneId": 3,
            "zonePrefab": "zones/heath", "currencyId": 2, "queenType": 3 })");
        // This zone has no currencyId, so the field keeps its default, and queenType 9 matches
        // neither entry of "queens".
        content.Write("definitions/z/zone4.json", R"({ "type": "WorkerZoneDefinition", "zoneId": 4,
            "zonePrefab": "zones/bare", "queenType": 9 })");
        content.Write("definitions/zones.json",
                      R"({ "zoneDefinitions": [ "z/zone1", "z/zone2", "z/zone3", "z/zone4" ] })");

        // A row holds the price of reaching its level. Going from level 1 to 4 costs 250 + 700 +
        // 1800 = 2750 and is worth 40 + 80 + 140 = 260 experience, while 2002, authored at level
        // 3, has only the last step of 1800 left.
        content.Write("definitions/b/hive.json", R"({ "type": "BaseDefinition", "buildingType": 231,
            "currencyIdCosts": 1, "levels": [
              { "level": 1, "experience": 0, "costs": 0 },
              { "level": 2, "experience": 40, "costs": 250 },
              { "level": 3, "experience": 80, "costs": 700 },
              { "level": 4, "experience": 140, "costs": 1800 } ] })");
        // Level 2 exists and has a price, so what this hive lacks is the currency and not a next
        // level.
        content.Write("definitions/b/heath_hive.json", R"({ "type": "BaseDefinition", "buildingType": 232,
            "currencyIdCosts": 7, "levels": [ { "level": 1 }, { "level": 2, "experience": 10, "costs": 5 } ] })");
        content.Write("definitions/buildings.json",
                      R"({ "buildingDefinitions": [ "b/hive", "b/heath_hive" ] })");

        // Both amounts default to 0, so a test that needs money sets it with SetBalance once the
        // services run.
        content.Write("definitions/currencies.json", R"({ "items": [
            { "currencyId": 1, "defaultAmount": 0 }, { "currencyId": 2, "defaultAmount": 0 } ] })");
        // The 260 experience of one hive taken from level 1 to 4 is more than the 100 of the first
        // row and less than the 300 of the second.
        content.Write("definitions/queens.json", R"({ "items": [
            { "queenType": 2, "currencyIdReward": 2, "levels": [
                { "level": 1, "experience": 100, "reward": 50 },
                { "level": 2, "experience": 300, "reward": 120 },
                { "level": 3, "experience": 600, "reward": 300 } ] },
            { "queenType": 3, "currencyIdReward": 2, "levels": [ { "level": 1, "experience": 10, "reward": 1 } ] } ] })");
        // The sprite array of the first meadow hive refers to these four names, so the two lists
        // have to stay equal.
        for (const char* name : {"hive_0", "hive_1", "hive_2", "hive_3"}) {
            Engine::Sprite sprite;
            sprite.name = name;
            Engine::Assets::AddSprite(sprite);
        }
    }

    // Wakes the services in the order of the game's service list.
    void StartServices() {
        // "currencies" is the definitions/currencies.json of the constructor; the other references
        // below match their files in the same way.
        currencies = &game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
            m.currencyDefinitions =
                Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("currencies");
        });
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        workerZones = &game.AddService<Managers::WorkerZoneManager>("WorkerZones");
        game.AddService<Managers::BuildingManager>("Buildings", [](auto& m) {
            m.buildingDefinitions = Engine::AssetRef<DataObjects::BuildingDefinitions>("buildings");
        });
        queens = AddQueenManager();
        bases = &game.AddService<Managers::BaseManager>("Bases");
    }

    // Does not touch the queens field itself: StartServices stores the result there, and any other
    // caller has to keep the returned pointer.
    Managers::QueenManager* AddQueenManager() {
        return &game.AddService<Managers::QueenManager>("Queens", [](auto& m) {
            m.queenDefinitions = Engine::AssetRef<DataObjects::QueenDefinitions>("queens");
        });
    }

    DataObjects::WorkerZoneData& Zone(int zoneId) const { return *workerZones->FindWorkZoneDataById(zoneId); }
    DataObjects::BaseData& Base(int baseId) const { return *bases->GetBaseData(baseId); }
    DataObjects::QueenData& Queen(int zoneId) const { return *queens->FindQueenDataById(zoneId); }
    // Replaces the stored amount instead of adding to it, and does so directly in the collection
    // entry. The currency must have an entry, which rules out 7.
    void SetBalance(int currencyId, double amount) const {
        currencies->currencyQuantityCollection()->FindById(currencyId)->amount = amount;
    }

    // Members are destroyed in reverse order, so with this declaration order the content outlives
    // the game that uses it.
    Engine::Testing::TempContent content;
    Game::Testing::ServiceWorld game;
    // These stay null until StartServices runs. They point to what AddService returned and own
    // nothing.
    Currency::Managers::CurrencyManager* currencies = nullptr;
    Managers::WorkerZoneManager* workerZones = nullptr;
    Managers::QueenManager* queens = nullptr;
    Managers::BaseManager* bases = nullptr;
};

}  // namespace Modules::Game::WorkerZone::Testing
