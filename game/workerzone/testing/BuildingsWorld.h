/*
 * Gives tests two worker zones with generators and storages, and the services that run them. The
 * constructor feeds two places: templates are written as JSON into the temporary content, while
 * definitions are built as objects and registered in Engine::Assets. Start then creates the
 * managers, which find both by name, and keeps pointers to those that tests use. The zone and
 * balance helpers go through these pointers and so need Start first. ShowMeadow adds the visible
 * objects of one zone to the same game world.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/Template.h"
#include "engine/testing/TempContent.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/workerzone/dataobjects/GeneratorDefinition.h"
#include "game/workerzone/dataobjects/StorageDefinition.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/BuildingManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Testing {

// Two worker zones with their buildings, their definitions and the services in the order the game makes
// them, up to the generator and storage managers:
//
// - zone 2 "meadow" (currency 1): base 2001; generators 2101 (type 211, starts at level 1), 2102 (211,
//   locked), 2103 (212, starts at level 2); storages 2201, 2202 (type 221) and 2203 (type 222);
// - zone 3 "heath" (currency 2): base 3001, generators 3101 (211, locked) and 3102, storages 3201 (221) and
//   3202, the last two of a type that has no definition;
// - zone 1, a base zone.
//
// Generator 211 (costs in currency 1), rows (level, idle income, capacity, production, experience, costs):
// (1, 0.5, 20, 1, 10, 0), (2, 0.8, 12, 5, 15, 60), (3, 1.2, 45, 2.2, 25, 140). Generator 212 (currency 2):
// (1, 2, 50, 3, 20, 0), (2, 3, 80, 4, 30, 90).
// Storage 221 (currency 1), rows (level, capacity, bonus, experience, costs): (1, 100, 0.25, 30, 0),
// (2, 300, 0.5, 45, 500), (3, 600, 0.2, 70, 1200). Storage 222 pays in currency 3: (1, 50, 0, 5, 0).
//
// Each generator and storage object of the meadow has the tap handler and the display children its
// component refers to. Services are made by Start(), so a test can prepare the save first.
class BuildingsWorld {
public:
    // No service exists yet when this ends, so definitions can still be replaced before Start.
    // ZoneMissionsWorld relies on that: it registers "buildings", "zone2" and "zone3" again under
    // the same names.
    BuildingsWorld() {
        WriteTemplates();
        MakeDefinitions();
    }

    void Start() {
        currencies = &game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
            m.currencyDefinitions =
                Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("currencies");
        });
        popups = &game.AddService<Framework::UI::Popups::PopupManager>("Popups", [](auto& m) {
            // Each prefab is a template from WriteTemplates whose component is an ArgsPopup, so an
            // opened popup can be checked by the kind and id of its arguments.
            for (const char* id :
                 {"unlock_generator", "upgrade_generator", "unlock_storage", "upgrade_storage"})
                m.prefabs.emplace_back(std::string("popups/") + id);
        });
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        workerZones = &game.AddService<Managers::WorkerZoneManager>("WorkerZones");
        game.AddService<Managers::BuildingManager>("Buildings", [](auto& m) {
            m.buildingDefinitions = Engine::AssetRef<DataObjects::BuildingDefinitions>("buildings");
        });
        // No worker definitions are assigned here; ZoneMissionsWorld sets them on this manager
        // after Start returns.
        workers = &game.AddService<Managers::WorkerManager>("Workers");
        generators = &game.AddService<Managers::GeneratorManager>("Generators");
        storages = &game.AddService<Managers::StorageManager>("Storages");
    }

    // The lookup result is dereferenced at once, so pass the id of a worker zone, 2 or 3 here.
    DataObjects::WorkerZoneData& zone(std::int32_t zoneId) const {
        return *workerZones->FindWorkZoneDataById(zoneId);
    }
    // Overwrites the amount, so whatever was earned or spent before is lost. The currency needs an
    // entry in the collection; the definitions below have 1, 2 and 3.
    void SetBalance(std::int32_t currencyId, double amount) const {
        currencies->currencyQuantityCollection()->FindById(currencyId)->amount = amount;
    }
    // Reads through the manager, not from the entry that SetBalance writes to.
    double Balance(std::int32_t currencyId) const { return currencies->GetAmount(currencyId); }

    // Builds the meadow as the worker-zone game mode does; its components start in the next frame.
    Engine::GameObject& ShowMeadow() {
        // The name leaves out the folder and the ending: "zones/meadow" is the file
        // templates/zones/meadow.json. The result is dereferenced, so the template has to exist.
        Engine::GameObject* root = Engine::Instantiate(game.world, "zones/meadow");
        return *root;
    }

    // Declared before game, hence built earlier and destroyed later, so the content is there for
    // the game's whole life.
    Engine::Testing::TempContent content;
    Game::Testing::ServiceWorld game;
    // Null until Start; plain pointers to the services AddService returned, without ownership.
    Currency::Managers::CurrencyManager* currencies = nullptr;
    Framework::UI::Popups::PopupManager* popups = nullptr;
    Managers::WorkerZoneManager* workerZones = nullptr;
    Managers::WorkerManager* workers = nullptr;
    Managers::GeneratorManager* generators = nullptr;
    Managers::StorageManager* storages = nullptr;

private:
    // Returns one JSON object, without a trailing comma, to be placed in a "children" array. The
    // component refers to its children by name ("Particles", "Fireflies", "Look") and to its own
    // object by ".", so a renamed child needs the same change in the component. An initialLevel of
    // 0 makes a locked generator, as for 2102. The name is inserted as it is, without escaping, so
    // it must not contain quotes or backslashes.
    static std::string Generator(const char* name, int id, int type, int initialLevel) {
        return std::string(R"({ "name": ")") + name + R"(", "components": [
            { "type": "GeneratorComponent", "generatorId": )" +
               std::to_string(id) + R"(, "generatorType": )" + std::to_string(type) +
               R"(, "initialLevel": )" + std::to_string(initialLevel) + R"(,
              "particles": "Particles", "fireflies": "Fireflies", "interactable": ".", "spriteArrayRenderer": "Look" },
            { "type": "InteractableComponent" } ],
          "children": [ { "name": "Particles" }, { "name": "Fireflies" },
            { "name": "Look", "components": [ { "type": "SpriteRenderer" },
                { "type": "SpriteArrayRenderer", "spriteRenderer": ".", "sprites": [ "locked", "bud", "bloom" ] } ] } ] })";
    }
    // Works like Generator, but writes no initial level, so the component's default applies.
    // "Canvas/Icon" is a path through two levels, down to the object with the Image.
    static std::string Storage(const char* name, int id, int type) {
        return std::string(R"({ "name": ")") + name + R"(", "components": [
            { "type": "StorageComponent", "storageId": )" +
               std::to_string(id) + R"(, "storageType": )" + std::to_string(type) + R"(,
              "spriteArrayRenderer": "Fill", "collectableCanvas": "Canvas", "collectableIcon": "Canvas/Icon",
              "interactable": "." },
            { "type": "InteractableComponent" } ],
          "children": [
            { "name": "Fill", "components": [ { "type": "SpriteRenderer" },
                { "type": "SpriteArrayRenderer", "spriteRenderer": ".",
                  "sprites": [ "fill0", "fill1", "fill2", "fill3", "fill4" ] } ] },
            { "name": "Canvas", "children": [ { "name": "Icon", "components": [ { "type": "Image" } ] } ] } ] })";
    }

    void WriteTemplates() const {
        // The helpers return bare objects, so the commas between them are written here. Generators
        // and storages end up two levels below the root, while the base is a direct child.
        content.Write("templates/zones/meadow.json", R"({ "name": "Meadow",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [
              { "name": "Hive", "components": [ { "type": "BaseComponent", "baseId": 2001 } ] },
              { "name": "Fields", "children": [ )" + Generator("G1", 2101, 211, 1) +
                                                         ", " + Generator("G2", 2102, 211, 0) + ", " +
                                                         Generator("G3", 2103, 212, 2) + R"( ] },
              { "name": "Storages", "children": [ )" + Storage("S1", 2201, 221) +
                                                         ", " + Storage("S2", 2202, 221) + ", " +
                                                         Storage("S3", 2203, 222) + R"( ] } ] })");
        // These buildings have only an id and a type: no interactable, no display children and no
        // initialLevel. They suit tests of data, not of what is shown or tapped.
        content.Write("templates/zones/heath.json", R"({ "name": "Heath",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [
              { "name": "Hive", "components": [ { "type": "BaseComponent", "baseId": 3001 } ] },
              { "name": "G1", "components": [ { "type": "GeneratorComponent", "generatorId": 3101, "generatorType": 211 } ] },
              { "name": "G2", "components": [ { "type": "GeneratorComponent", "generatorId": 3102, "generatorType": 299 } ] },
              { "name": "S1", "components": [ { "type": "StorageComponent", "storageId": 3201, "storageType": 221 } ] },
              { "name": "S2", "components": [ { "type": "StorageComponent", "storageId": 3202, "storageType": 299 } ] } ] })");
        // The file name and the popupId inside come from the same id. Start lists the same four
        // names as prefabs, so a new popup has to be added in both places.
        for (const char* id : {"unlock_generator", "upgrade_generator", "unlock_storage", "upgrade_storage"})
            content.Write(
                std::string("templates/popups/") + id + ".json",
                std::string(R"({ "components": [ { "type": "ArgsPopup", "popupId": ")") + id + R"(" } ] })");
    }

    // Registration goes through static calls of Engine::Assets, so the definitions are not held by
    // this object and a later registration from elsewhere can use the same names.
    static void MakeDefinitions() {
        Currency::DataObjects::CurrencyDefinitions currencyDefinitions;
        // Honey and Wax refer to a sprite by name; Jelly has an empty reference, which makes it
        // the currency without an icon.
        currencyDefinitions.items = {{1, "Honey", Engine::AssetRef<Engine::Sprite>("honey"), 0, -1},
                                     {2, "Wax", Engine::AssetRef<Engine::Sprite>("wax"), 0, -1},
                                     {3, "Jelly", {}, 0, -1}};
        Engine::Assets::SetDefinition("currencies", currencyDefinitions);

        auto clover = std::make_shared<DataObjects::GeneratorDefinition>();
        clover->buildingType = 211;
        clover->currencyIdCosts = 1;
        // Capacity runs 20, 12, 45 and production 1, 5, 2.2, so neither simply rises with the
        // level and a value taken from the wrong row shows up. Going from level 1 to 3 costs 60 +
        // 140 = 200 and is worth 15 + 25 = 40 experience.
        clover->levels = {{1, 0.5, 20, 1, 10, 0}, {2, 0.8, 12, 5, 15, 60}, {3, 1.2, 45, 2.2, 25, 140}};
        auto thistle = std::make_shared<DataObjects::GeneratorDefinition>();
        thistle->buildingType = 212;
        thistle->currencyIdCosts = 2;
        // Generator 2103 starts at level 2, which is the last row, so there is no further level
        // for it.
        thistle->levels = {{1, 2, 50, 3, 20, 0}, {2, 3, 80, 4, 30, 90}};
        auto jar = std::make_shared<DataObjects::StorageDefinition>();
        jar->buildingType = 221;
        jar->currencyIdCosts = 1;
        // The bonus is highest at level 2 and falls to 0.2 at level 3, while capacity keeps
        // growing. Both upgrades together cost 500 + 1200 = 1700.
        jar->levels = {{1, 100, 0.25, 30, 0}, {2, 300, 0.5, 45, 500}, {3, 600, 0.2, 70, 1200}};
        auto cell = std::make_shared<DataObjects::StorageDefinition>();
        cell->buildingType = 222;
        cell->currencyIdCosts = 3;
        // With a single row, storage 2203 has no level above 1.
        cell->levels = {{1, 50, 0, 5, 0}};
        using DataObjects::BuildingDefinition;
        // Registered under the base type, so that generators and storages can be looked up alike
        // as BuildingDefinition; the object behind the pointer stays a GeneratorDefinition.
        Engine::Assets::SetDefinition<BuildingDefinition>("b/clover",
                                                          std::shared_ptr<BuildingDefinition>(clover));
        Engine::Assets::SetDefinition<BuildingDefinition>("b/thistle",
                                                          std::shared_ptr<BuildingDefinition>(thistle));
        Engine::Assets::SetDefinition<BuildingDefinition>("b/jar", std::shared_ptr<BuildingDefinition>(jar));
        Engine::Assets::SetDefinition<BuildingDefinition>("b/cell",
                                                          std::shared_ptr<BuildingDefinition>(cell));
        // The building manager is given this list, so a definition registered above also needs its
        // name here.
        DataObjects::BuildingDefinitions buildings;
        for (const char* name : {"b/clover", "b/thistle", "b/jar", "b/cell"})
            buildings.buildingDefinitions.emplace_back(name);
        Engine::Assets::SetDefinition("buildings", buildings);

        // A plain ZoneDefinition without a prefab, unlike the two worker zones that follow.
        auto city = std::make_shared<Zone::DataObjects::ZoneDefinition>();
        city->zoneId = 1;
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone1", city);
        // The entry is stored as a ZoneDefinition but remains a WorkerZoneDefinition.
        // ZoneMissionsWorld depends on this when it casts the entry back and copies it with
        // maxWorkers set to 6.
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone2",
                                                                         WorkerZone(2, 1, "zones/meadow"));
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone3",
                                                                         WorkerZone(3, 2, "zones/heath"));
        Zone::DataObjects::ZoneDefinitions zones;
        for (const char* name : {"zone1", "zone2", "zone3"}) zones.zoneDefinitions.emplace_back(name);
        Engine::Assets::SetDefinition("zones", zones);
    }

    // Sets only the id, the currency and the template reference; other fields, maxWorkers among
    // them, keep their defaults.
    static std::shared_ptr<DataObjects::WorkerZoneDefinition> WorkerZone(int id, int currencyId,
                                                                         const std::string& prefab) {
        auto d = std::make_shared<DataObjects::WorkerZoneDefinition>();
        d->zoneId = id;
        d->currencyId = currencyId;
        d->zonePrefab = Engine::AssetRef<Engine::Template>(prefab);
        return d;
    }
};

}  // namespace Modules::Game::WorkerZone::Testing
