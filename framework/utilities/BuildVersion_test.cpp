/*
 * Loads BuildVersion through templates written to temporary content, so that registration, the
 * Visit keys and Awake are exercised together.
 */
#include "framework/utilities/BuildVersion.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/testing/TempContent.h"

namespace Modules::Framework::Utilities {
namespace {

TEST(BuildVersion, LabelsItsTextFromTheAuthoredFields) {
    Engine::Testing::TempContent content;
    // The reference "." resolves to the Text on the same object, whose "?" must be gone after
    // waking.
    content.Write("templates/version.json", R"({ "name": "Version", "components": [
        { "type": "Text", "text": "?" },
        { "type": "BuildVersion", "textVersion": ".", "buildVersion": "1.4.2", "buildNumber": "317" } ] })");
    // With no textVersion key the reference stays unset, which takes the branch in Awake that
    // writes nothing.
    content.Write("templates/unlabelled.json", R"({ "components": [ { "type": "BuildVersion", "buildVersion": "1" } ] })");
    Engine::World world;
    Engine::GameObject* version = Engine::Instantiate(world, "version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetComponent<Engine::Text>()->text, "v1.4.2 b317");
    EXPECT_NE(Engine::Instantiate(world, "unlabelled"), nullptr);  // no label: nothing to write, no crash
}

}  // namespace
}  // namespace Modules::Framework::Utilities
