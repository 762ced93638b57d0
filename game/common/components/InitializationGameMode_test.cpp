/*
 * Starts game modes in a small world from templates written to temporary content, and checks where
 * and when the initialising mode builds its managers. A probe component records on waking whether
 * a mode was active. The test steps the world once, then reads that record, the modes' states and
 * the warnings.
 */
#include "game/common/components/InitializationGameMode.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/testing/TempContent.h"
#include "framework/gamemodes/GameModeManager.h"

namespace Modules::Game::Common::Components {
namespace {

// Notes whether any game mode was active when it woke.
class LateManager : public Engine::Component {
public:
    // Starts at the failing value, so the test passes only if Awake ran and found a
    // GameModeManager without an active mode.
    bool sawActiveMode = true;
    void Awake() override {
        auto* modes = world().FindObjectOfType<Framework::GameModes::GameModeManager>();
        sawActiveMode = modes == nullptr || modes->FindActiveGameMode() != nullptr;
    }
};
// Lets the template JSON below name this type.
APIARY_REGISTER_COMPONENT(LateManager);

TEST(InitializationGameMode, BuildsItsManagersUnderTheGameModeManagerBeforeTheDefaultModeStarts) {
    Engine::Testing::TempContent content;
    content.Write("templates/late_manager.json",
                  R"({ "name": "Late", "components": [ { "type": "LateManager" } ] })");
    // No template is written for no_such_manager, so that entry takes the warning branch.
    content.Write("templates/mode_init.json", R"({ "components": [ { "type": "InitializationGameMode",
        "gameModeId": "init", "managerTemplates": ["late_manager", "no_such_manager"] } ] })");
    content.Write("templates/mode_map.json",
                  R"({ "components": [ { "type": "GameModeBehaviour", "gameModeId": "worldmap" } ] })");
    Engine::World world;
    Engine::LogCapture log;
    auto& modes = world.CreateObject("GameModes").AddComponent<Framework::GameModes::GameModeManager>();
    modes.defaultGameModeId = "worldmap";
    modes.gameModeTemplates = {Engine::AssetRef<Engine::Template>("mode_init"),
                               Engine::AssetRef<Engine::Template>("mode_map")};
    world.Step(0.016f);

    // Searching from the GameModeManager's object checks the parent as well as the creation.
    auto* late = modes.gameObject().Find("Late");
    ASSERT_NE(late, nullptr);
    ASSERT_NE(late->GetComponent<LateManager>(), nullptr);
    EXPECT_FALSE(late->GetComponent<LateManager>()->sawActiveMode);
    EXPECT_EQ(modes.FindActiveGameMode()->gameModeId, "worldmap");
    EXPECT_FALSE(modes.FindById("init")->isActive());
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    // The whole list is compared, so an extra warning or a changed order fails too.
    EXPECT_EQ(warnings, (std::vector<std::string>{"INIT GAMEMODE AWAKE", "INIT GAMEMODE INIT",
                                                  "Manager template not found: no_such_manager"}));
}

}  // namespace
}  // namespace Modules::Game::Common::Components
