/*
 * Checks colour tags in text, the clamping of alpha and fill, how canvas groups combine, and the
 * JSON form of the user interface components. The text and clamping tests use static functions or
 * bare components. The canvas group test builds a world, because groups are found by walking up an
 * object's parents. The JSON tests reach each component through ComponentRegistry by its type
 * name, so they also need its registration to have run.
 */
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

TEST(UiText, StripColorTagsKeepsWhatIsNotAWellFormedTag) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},
        {"<color=#ff0000>12</color> honey", "12 honey"},
        {"<color=#aabbcc>Queen</color> <color=#112233>Hello</color>", "Queen Hello"},
        {"<color=red>a<color=#0f0>b</color>c</color>d", "abcd"},
        {"<color=\"#00ff00\">g</color>", "g"},
        {"<color=#ff00007f>half</color>", "half"},
        {"<color=red>never closed", "never closed"},
        {"<color=#zz>x</color>", "<color=#zz>x</color>"},  // bad colour: text, and the close has no partner
        {"a</color>b", "a</color>b"},
        {"<color=#ff0000 no end", "<color=#ff0000 no end"},
        {"<b>bold</b>", "<b>bold</b>"},  // only colour tags are ours
        {"", ""},
    };
    // The input is printed on failure, since every case fails at this same line.
    for (const auto& c : cases) EXPECT_EQ(Text::StripColorTags(c.in), c.out) << c.in;
}

TEST(UiText, ColorRunsTakeTheTagsColourTimesTheBaseAlpha) {
    const Color base{0.1f, 0.2f, 0.3f, 0.5f};
    const auto runs = Text::ColorRuns("<color=#ff0000>12</color> of <color=#0f08>ten</color>", base);
    ASSERT_EQ(runs.size(), 3u);
    // The tag replaces the base's red, green and blue. It names no alpha, so the base's 0.5 is
    // left as it is.
    EXPECT_EQ(runs[0], (Text::Run{"12", {1, 0, 0, 0.5f}}));
    EXPECT_EQ(runs[1], (Text::Run{" of ", base}));
    EXPECT_EQ(runs[2].text, "ten");
    EXPECT_FLOAT_EQ(runs[2].color.g, 1);
    // In the short form each digit is doubled: the last 8 of #0f08 becomes 0x88, which is 136 of
    // 255 or about 0.533. Times the base's 0.5 that is about 0.267.
    EXPECT_FLOAT_EQ(runs[2].color.a, 0.5f * 0x88 / 255.0f);

    Text text;
    text.text = "<color=#ff0000>12</color> honey";
    EXPECT_EQ(text.plainText(), "12 honey");
    EXPECT_EQ(text.text, "<color=#ff0000>12</color> honey");  // the tags stay in the string
}

TEST(UiGraphics, FadableAlphaIsTheColoursAlphaClamped) {
    Image image;
    Text text;
    // Both are driven through the Fadable interface, so the overrides are tested the way a caller
    // that knows only Fadable would reach them.
    for (Fadable* f : {static_cast<Fadable*>(&image), static_cast<Fadable*>(&text)}) {
        f->SetAlpha(0.25f);
        EXPECT_FLOAT_EQ(f->GetAlpha(), 0.25f);
        f->SetAlpha(3);
        EXPECT_FLOAT_EQ(f->GetAlpha(), 1);
        f->SetAlpha(-1);
        EXPECT_FLOAT_EQ(f->GetAlpha(), 0);
    }
    // The SetAlpha(-1) above shows up here because the alpha lives in the colour, not in a field
    // of its own.
    EXPECT_FLOAT_EQ(image.color.a, 0);
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.fillAmount, 1);
}

TEST(UiGraphics, CanvasGroupsMultiplyDownTheirBranchAndOnlyWhileEnabled) {
    World world;
    auto& root = world.CreateObject("Root");
    auto& panel = world.CreateObject("Panel", &root);
    auto& icon = world.CreateObject("Icon", &panel);
    auto& outer = root.AddComponent<CanvasGroup>();
    auto& inner = panel.AddComponent<CanvasGroup>();
    auto& image = icon.AddComponent<Image>();
    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    image.SetAlpha(0.8f);
    // The two groups alone give 0.5 x 0.5. The image's own 0.8 joins in its EffectiveAlpha below:
    // 0.8 x 0.25 = 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon), 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(root), 0.5f);
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.2f);
    // With the inner group out, only the outer one is left: 0.8 x 0.5 = 0.4.
    inner.SetEnabled(false);
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.4f);

    EXPECT_TRUE(CanvasGroup::IsInteractable(icon));
    outer.interactable = false;
    EXPECT_FALSE(CanvasGroup::IsInteractable(icon));
    inner.SetEnabled(true);
    // The flag works downward only: the icon below the inner group lets taps through, the root
    // above it does not. The outer group's locked interactable flag has no say in raycasts.
    inner.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(icon));
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(root));
}

// Reading every authored field and writing it back proves the type is registered and its Visit complete.
TEST(UiGraphics, ComponentsReadAndWriteEveryAuthoredField) {
    const struct {
        const char* type;
        const char* json;
    } cases[] = {
        {"Canvas", R"({"sortingOrder":3,"renderMode":"WorldSpace","overrideSorting":true})"},
        {"RectTransform",
         R"({"anchorMin":{"x":1.0,"y":0.0},"anchorMax":{"x":1.0,"y":0.5},"pivot":{"x":0.25,"y":0.75},"size":{"x":200.0,"y":80.0}})"},
        {"Image",
         R"({"sprite":"leaf","color":{"r":1.0,"g":0.5,"b":0.0,"a":0.25},"fillAmount":0.5,"type":"Sliced",)"
         R"("preserveAspect":true,"raycastTarget":false})"},
        {"Text",
         R"({"text":"<color=#ff0000>1</color>","color":{"r":0.0,"g":0.0,"b":0.0,"a":1.0},"fontSize":32,"font":"title",)"
         R"("alignment":"LowerRight","wrap":true,"bestFit":false,"minFontSize":12,)"
         R"("outlineColor":{"r":0.25,"g":0.0,"b":0.0,"a":1.0},"outlineWidth":3.0,)"
         R"("shadowColor":{"r":0.0,"g":0.0,"b":0.5,"a":0.5},"shadowOffset":{"x":-1.0,"y":4.0},)"
         R"("raycastTarget":false})"},
        {"Button", R"({"interactable":false})"},
        {"CanvasGroup", R"({"alpha":0.5,"interactable":false,"blocksRaycasts":false})"},
    };
    for (const auto& c : cases) {
        const ComponentType* type = ComponentRegistry::Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        auto component = type->create();
        ContentReport report;
        const Json in = Json::parse(c.json);
        type->read(*component, in, JsonContext{&report, "test", "", ""});
        EXPECT_TRUE(report.Ok()) << c.type;
        // Whole values are compared, so a field that Visit leaves out or adds fails just as a
        // wrong value does. Image takes "imageType" only when reading, so it must not turn up
        // here.
        EXPECT_EQ(ComponentRegistry::Fields(*component), in) << c.type;
    }

    // A choice is written by name; a name it does not know is reported with the names it knows.
    for (const auto& [type, json] :
         {std::pair{"Image", R"({"type":"Tiled"})"}, std::pair{"Text", R"({"alignment":"Centre"})"},
          std::pair{"Text", R"({"alignment":4})"}}) {
        // Two unknown names and a number in place of a name: each must be refused with the list of
        // choices.
        auto component = ComponentRegistry::Find(type)->create();
        ContentReport report;
        ComponentRegistry::Find(type)->read(*component, Json::parse(json),
                                            JsonContext{&report, "test", "", ""});
        ASSERT_FALSE(report.Ok()) << json;
        // The names must appear in the order of their table. For the alignment only the first two
        // are looked for.
        EXPECT_NE(report.ToString().find(type == std::string("Image") ? R"("Simple" "Sliced" "Filled")"
                                                                      : R"("UpperLeft" "UpperCenter")"),
                  std::string::npos)
            << report.ToString();
    }
}

}  // namespace
}  // namespace Engine
