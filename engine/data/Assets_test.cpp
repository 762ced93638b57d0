#include "engine/data/Assets.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/TempContent.h"

namespace Engine {
namespace {

struct Place {
    virtual ~Place() = default;
    int id = 0;
    template <class V>
    void Visit(V& v) {
        v("id", id);
    }
};
struct Meadow : Place {
    int flowers = 0;
    template <class V>
    void Visit(V& v) {
        Place::Visit(v);
        v("flowers", flowers);
    }
};
[[maybe_unused]] const bool meadowKind = DefinitionKinds::Register<Place, Meadow>("Meadow");

TEST(DefinitionKinds, TheTypeMemberPicksTheKindOfAFamily) {
    Testing::TempContent content;
    content.Write("definitions/meadow.json", R"({ "type": "Meadow", "id": 2, "flowers": 40 })");
    content.Write("definitions/plain.json", R"({ "id": 3, "flowers": 40 })");
    content.Write("definitions/odd.json", R"({ "type": "Desert", "id": 4 })");
    LogCapture log;

    const auto* meadow = dynamic_cast<const Meadow*>(Assets::GetDefinition<Place>("meadow"));
    ASSERT_NE(meadow, nullptr);
    EXPECT_EQ(meadow->id, 2);
    EXPECT_EQ(meadow->flowers, 40);

    const Place* plain = Assets::GetDefinition<Place>("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<const Meadow*>(plain), nullptr);
    EXPECT_EQ(plain->id, 3);

    // An unknown kind is reported with its file and read as the base, so the game can go on.
    const Place* odd = Assets::GetDefinition<Place>("odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->id, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "odd.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Desert"));

    EXPECT_EQ(Assets::GetDefinition<Place>("missing"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Asset not found: " + Content::Root() + "/definitions/missing.json"));
    EXPECT_EQ(Assets::GetDefinition<Place>("meadow"), meadow);  // read once, then cached

    // A folder where the file should be is named as such, not as a file that is missing or empty.
    content.Write("definitions/hollow.json/inside.txt", "a folder");
    EXPECT_EQ(Assets::GetDefinition<Place>("hollow"), nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Asset is a folder, not a file: " + Content::Root() + "/definitions/hollow.json"));
}

}  // namespace
}  // namespace Engine
