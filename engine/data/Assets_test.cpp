/*
 * Checks how Assets loads definitions and sprites by name. Each test writes files into a temporary
 * content folder, asks Assets for them and then looks at both the returned object and the captured
 * log, because a load problem shows in the log while the caller gets null or a usable fallback.
 * The temporary content is set up first in each test, since the files and expected paths depend on
 * it. The definition test also needs Meadow registered under Place, which happens during static
 * initialisation, before the tests run.
 */
#include "engine/data/Assets.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/TempContent.h"

namespace Engine {
namespace {

// The virtual destructor makes this usable as a family base: Register refuses to compile without
// one, and Create looks at "type" only for classes that have one.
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
        // Visit is a template and so cannot be virtual, and this one hides the base's. Without
        // this call the id in a Meadow document would never be read and would stay 0.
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

    // The request is for a Place, so the kind comes from the document alone; the cast proves that
    // a whole Meadow was built behind the base pointer.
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

    // The null result is cached as well, so asking again would neither read the folder nor log a
    // second error until the cache is cleared.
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

// An SVG's nominal size comes from its root element alone, with no window and no rasterizer, and it wins
// over a PNG of the same name; its sidecar is read as for a PNG.
TEST(SpriteFiles, AnSvgIsSizedFromItsRootElementAndPreferredOverAPng) {
    Testing::TempContent content;
    // The root element comes only after a byte order mark, a declaration, a comment and a doctype.
    // Its size mixes quote styles and pads "120px" with spaces, while the viewBox (30 by 12) and
    // the rect (5 by 7) offer wrong sizes that must not be picked up.
    content.Write("sprites/panel.svg",
                  "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- skin -->\n"
                  "<!DOCTYPE svg>\n<svg xmlns=\"http://www.w3.org/2000/svg\"\n"
                  "  width='300' height=\" 120px \" viewBox=\"0 0 30 12\">"
                  "<rect width=\"5\" height=\"7\"/></svg>");
    content.Write("sprites/panel.png", "not even a PNG: never read");
    content.Write("sprites/panel.json",
                  R"({"pixelsPerUnit": 50, "border": {"left": 10, "right": 12, "top": 8, "bottom": 6}})");
    LogCapture log;
    const Sprite* panel = Assets::GetSprite("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->path, content.Path("sprites/panel.svg"));
    EXPECT_TRUE(panel->IsVector());
    EXPECT_EQ(panel->width, 300);
    EXPECT_EQ(panel->height, 120);
    EXPECT_EQ(panel->pixelsPerUnit, 50);
    // The order is left, right, top, bottom, as in the sidecar.
    EXPECT_EQ(panel->border, (SpriteBorder{10, 12, 8, 6}));
    // 300 pixels at 50 pixels per unit make 6 units.
    EXPECT_FLOAT_EQ(panel->WorldSize().x, 6);
    // The sidecar lists no frames, so the whole image is the single frame.
    EXPECT_EQ(panel->frames, (std::vector<Rect>{Rect{0, 0, 300, 120}}));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST(SpriteFiles, AnSvgWithoutAPixelSizeIsAContentErrorNamingItsFile) {
    Testing::TempContent content;
    struct Case {
        const char* name;
        const char* document;
        const char* reported;  // part of the error
    };
    // Each document should fail for one reason. A viewBox does not stand in for a missing width,
    // "1e9" is refused although it reads as a number, and an svg nested inside another root does
    // not count.
    const Case cases[] = {
        {"nowidth", R"(<svg height="10" viewBox="0 0 1 1"/>)", R"(field "width": expected a size in pixels)"},
        {"percent", R"(<svg width="100%" height="10"/>)", R"(found "100%")"},
        {"em", R"(<svg width="10" height="3em"/>)", R"(field "height")"},
        {"negative", R"(<svg width="-5" height="10"/>)", R"(found "-5")"},
        {"huge", R"(<svg width="1e9" height="10"/>)", R"(found "1e9")"},
        {"word", R"(<svg width="wide" height="10"/>)", R"(found "wide")"},
        {"twice", R"(<svg width="1" width="2" height="10"/>)", R"("width" twice)"},
        {"unquoted", R"(<svg width=10 height="10"/>)", "unquoted value"},
        {"html", R"(<html><svg width="10" height="10"/></html>)", "expected an <svg> root element"},
        {"open", R"(<svg width="10" height="10")", "never closes"},
    };
    for (const Case& c : cases) {
        content.Write(std::string("sprites/") + c.name + ".svg", c.document);
        // A new capture for each case keeps an error logged by an earlier one from satisfying this
        // one's checks.
        LogCapture log;
        EXPECT_EQ(Assets::GetSprite(c.name), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, content.Path(std::string("sprites/") + c.name + ".svg")))
            << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reported)) << c.name;
    }
}

TEST(SpriteFiles, AMissingSpriteNamesBothFilesAndWhoAskedForIt) {
    Testing::TempContent content;
    LogCapture log;
    const std::string referrer = "templates/hud.json at Hud/Icon, field \"sprite\"";
    {
        // The lookup has to happen while this guard stands, and the string it refers to is
        // declared outside the block so that it outlives the guard.
        Assets::ReferredFrom from(referrer);
        EXPECT_EQ(Assets::GetSprite("ghost"), nullptr);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite not found: " + content.Path("sprites/ghost") +
                                                  ".svg or .png (named in " + referrer + ")"));
}

}  // namespace
}  // namespace Engine
