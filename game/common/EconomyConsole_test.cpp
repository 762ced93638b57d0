/*
 * Sends console command lines to a world with real currency, resource and zone managers and
 * compares each JSON answer with the expected one. The fixture registers small definitions under
 * asset names and then adds managers that refer to those names. The commands of the table share
 * one world and run in order, so later answers build on the balances and documents that earlier
 * ones left. After the table, the log and the store are checked for effects that the answers do
 * not show.
 */
#include <gtest/gtest.h>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/resources/managers/ResourceManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game {
namespace {

using Engine::Json;

// The save-store, preference and economy commands against a scene of real managers.
class GameConsoleTest : public ::testing::Test {
protected:
    // Registers the definitions first, so the names handed to the managers already stand for
    // content when the services are added.
    GameConsoleTest() {
        Currency::DataObjects::CurrencyDefinitions currencies;
        // The 100 is the starting balance: granting 0.5 below answers 100.5.
        currencies.items = {{1, "currency_honey", {}, 100, -1}};
        Engine::Assets::SetDefinition("test_currencies", currencies);
        Resources::DataObjects::ResourceDefinitions resources;
        resources.items = {{1, "resource_pollen", {}, 0, 0}};
        Engine::Assets::SetDefinition("test_resources", resources);
        auto zone = std::make_shared<Zone::DataObjects::ZoneDefinition>();
        zone->zoneId = 3;
        // Zone 3 asks for 20 of resource 1. The grant of 25 at the top of the table covers that,
        // which is why the first "zones" answer has canUnlock true.
        zone->requiredResources = {{1, 20}};
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("test_zone3", zone);
        Zone::DataObjects::ZoneDefinitions zones;
        // The list holds the zone by asset name, so this has to match the name registered above.
        zones.zoneDefinitions.emplace_back("test_zone3");
        Engine::Assets::SetDefinition("test_zones", zones);

        game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
            m.currencyDefinitions =
                Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("test_currencies");
        });
        game.AddService<Resources::Managers::ResourceManager>("Resources", [](auto& m) {
            m.resourceDefinitions =
                Engine::AssetRef<Resources::DataObjects::ResourceDefinitions>("test_resources");
        });
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("test_zones");
        });
    }

    // Goes through the console's own line entry, so parsing, argument reading and the wrapping of
    // errors into an answer are tested along with the command.
    Json Run(const std::string& line) { return Engine::Console::ExecuteLine(line, game.world); }

    // Declared before `game`, so it is constructed first and destroyed last and captures messages
    // from the world's whole life.
    Engine::LogCapture log{true};
    Testing::ServiceWorld game;
};

TEST_F(GameConsoleTest, CommandsAnswerAsDocumented) {
    struct Case {
        std::string command;
        std::string answer;
    };
    // Order matters here. "balances" expects the 25 and 100.5 made by the two grants before it,
    // and "zones" is asked once before and once after "state.set" unlocks zone 3. A new case that
    // credits something belongs after "balances", or its numbers must change too. Resource id
    // 3000000000 is refused while the arguments are read, as it does not fit 32 bits, whereas the
    // amount 3e9 is read as a double and refused by the command itself.
    const std::vector<Case> cases = {
        // The amount granted and the balance it made, apart.
        {R"({"cmd":"grant","resource":1,"amount":25})",
         R"({"ok":true,"resourceId":1,"amount":25,"balance":25})"},
        {R"({"cmd":"grant","currency":1,"amount":0.5})",
         R"({"ok":true,"currencyId":1,"amount":0.5,"balance":100.5})"},
        {R"({"cmd":"balances"})",
         R"({"ok":true,"currencies":[{"currencyId":1,"name":"currency_honey","amount":100.5}],)"
         R"("resources":[{"resourceId":1,"name":"resource_pollen","amount":25}]})"},
        {R"({"cmd":"zones"})",
         R"({"ok":true,"zones":[{"zoneId":3,"name":"","unlocked":false,"canUnlock":true}]})"},
        {R"({"cmd":"state","document":"zones"})",
         R"({"ok":true,"document":"zones","value":{"items":[{"zoneId":3,"unlocked":false}]}})"},
        {R"({"cmd":"state.set","document":"zones","value":{"items":[{"zoneId":3,"unlocked":true}]}})",
         R"({"ok":true,"document":"zones"})"},
        {R"({"cmd":"zones"})",
         R"({"ok":true,"zones":[{"zoneId":3,"name":"","unlocked":true,"canUnlock":false}]})"},
        {R"({"cmd":"prefs.set","key":"settings_music","value":0})",
         R"({"ok":true,"key":"settings_music","flushed":true})"},
        {R"({"cmd":"prefs.get","key":"settings_music"})",
         R"({"ok":true,"key":"settings_music","kind":"int","value":0})"},
        {R"({"cmd":"prefs.get","key":"nothing"})",
         R"({"ok":true,"key":"nothing","kind":"none","value":null})"},
        {R"({"cmd":"state.save"})", R"({"ok":true,"saved":true})"},
        // Bad input: an error answer, and nothing changes.
        {R"({"cmd":"grant","currency":9,"amount":1})", R"({"ok":false,"error":"unknown currency id 9"})"},
        {R"({"cmd":"grant","resource":1,"amount":1.5})",
         R"({"ok":false,"error":"a resource amount is a whole number from 0 to 2147483647"})"},
        {R"({"cmd":"grant","resource":1,"amount":3e9})",
         R"({"ok":false,"error":"a resource amount is a whole number from 0 to 2147483647"})"},
        {R"({"cmd":"grant","currency":1,"amount":-50})",
         R"({"ok":false,"error":"\"amount\" must be 0 or more: a grant only adds"})"},
        {R"({"cmd":"grant","resource":1,"amount":-1})",
         R"({"ok":false,"error":"\"amount\" must be 0 or more: a grant only adds"})"},
        {R"({"cmd":"grant","resource":3000000000,"amount":1})",
         R"({"ok":false,"error":"\"resource\": expected an integer in range, found number 3000000000"})"},
        {R"({"cmd":"grant","currency":1,"resource":1,"amount":1})",
         R"({"ok":false,"error":"give either \"currency\" or \"resource\""})"},
        {R"({"cmd":"state.set","document":"zones","value":[1]})",
         R"({"ok":false,"error":"the value is not a \"zones\" document: content error in zones: expected an object, found an array"})"},
        {R"({"cmd":"prefs.set","key":"k","value":1.5})",
         R"({"ok":false,"error":"\"value\" must be a string or a 32-bit integer"})"},
        {R"({"cmd":"state","document":"settings"})",
         R"({"ok":false,"error":"unknown document \"settings\"; the documents are currencies, resources, explorations, missions, researches, basezones, workerzones, zones, tutorial, idleincome, tracking"})"},
    };
    // Both sides are compared as parsed JSON, so spacing in the expected text does not count. A
    // mismatch names its command and the remaining cases still run.
    for (const auto& c : cases) EXPECT_EQ(Run(c.command), Json::parse(c.answer)) << c.command;
    // For an unknown id the grant command calls Credit just for its warning and then throws; a
    // count of 1 shows that it does not go on to a second credit.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Invalid currencyId: 9"), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Debug, "Debug grant: 25 of resource 1"));
    // This one is compared as text, so spacing and key order do count. It shows the unlock made by
    // "state.set" in the stored document.
    EXPECT_EQ(game.store.GetString("zones"), R"({"items":[{"zoneId":3,"unlocked":true}]})");
}

}  // namespace
}  // namespace Modules::Game
