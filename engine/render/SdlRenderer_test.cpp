#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/input/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TempContent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

using Pixel = SdlRenderer::Pixel;

constexpr int kWidth = 100;
constexpr int kHeight = 200;

Pixel ToPixel(Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

::testing::AssertionResult Near(const std::optional<Pixel>& got, Pixel want, int tolerance = 2) {
    if (!got)
        return ::testing::AssertionFailure() << "no pixel there";
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got->r, want.r) || off(got->g, want.g) || off(got->b, want.b) || off(got->a, want.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(got->r) << ", " << int(got->g) << ", " << int(got->b) << ", " << int(got->a)
               << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ", "
               << int(want.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

const Pixel kBlack{0, 0, 0, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kWhite{255, 255, 255, 255};

// A 100 x 200 screen drawn into memory. The canvas holds a red image over the whole screen, a green one over
// the top half filled to its middle, and a blue square in the lower-left corner under a group at half alpha.
// Below the canvas, a camera 2 units high (100 pixels per unit) looks at a 20 x 20 pixel placeholder sprite
// half a unit right of and below the centre, so at (75, 50) in screen pixels.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Of(world).SetSize(kWidth, kHeight);
        std::string error;
        renderer = SdlRenderer::CreateOffscreen(kWidth, kHeight, error);
        ASSERT_NE(renderer, nullptr) << error;

        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        AddImage(*canvas, "Red", {0.5f, 0.5f}, {kWidth, kHeight}, {1, 0, 0, 1});
        green = &AddImage(*canvas, "Green", {0.5f, 1}, {kWidth, kHeight / 2.0f}, {0, 1, 0, 1});
        green->fillAmount = 0.5f;
        GameObject& faded = world.CreateObject("Faded", canvas);
        faded.AddComponent<RectTransform>().size = {kWidth, kHeight};
        group = &faded.AddComponent<CanvasGroup>();
        group->alpha = 0.5f;
        AddImage(faded, "Blue", {0, 0}, {50, 50}, {0, 0, 1, 1});

        auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
        camera.orthographicSize = 1;
        camera.transform().SetPosition({0, 0, -10});
        Assets::AddSprite(Sprite{"render-test/bee", "", 20, 20, 100, {0.5f, 0.5f}, {}, {}});
        bee = &world.CreateObject("Bee").AddComponent<SpriteRenderer>();
        bee->sprite.name = "render-test/bee";
        bee->transform().SetPosition({0.25f, -0.5f, 0});
    }

    // Anchored and pivoted at the same point of the parent, so `anchor` says where it sits.
    Image& AddImage(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Color color) {
        GameObject& o = world.CreateObject(name, &parent);
        auto& rect = o.AddComponent<RectTransform>();
        rect.SetAnchor(anchor);
        rect.pivot = anchor;
        rect.size = size;
        auto& image = o.AddComponent<Image>();
        image.color = color;
        return image;
    }

    // The pixel at an engine screen point (origin bottom-left), read in the target's top-down rows.
    std::optional<Pixel> At(int x, int y) const { return renderer->ReadPixel(x, kHeight - 1 - y); }

    World world;
    std::unique_ptr<SdlRenderer> renderer;
    GameObject* canvas = nullptr;
    Image* green = nullptr;
    CanvasGroup* group = nullptr;
    SpriteRenderer* bee = nullptr;
};

TEST_F(SdlRendererTest, TheTopOfTheScreenIsTheFirstRowAndAFillCutsTheImageFromTheLeft) {
    renderer->Draw(world);
    // The top half, as rows 0 to 99 of the target: green up to the fill's cut at x = 50, red beyond it.
    EXPECT_TRUE(Near(renderer->ReadPixel(5, 5), kGreen));
    EXPECT_TRUE(Near(renderer->ReadPixel(48, 95), kGreen));
    EXPECT_TRUE(Near(renderer->ReadPixel(52, 5), kRed));
    EXPECT_TRUE(Near(renderer->ReadPixel(95, 50), kRed));
    // The bottom half is red, but for the half-transparent blue in its lower-left corner.
    EXPECT_TRUE(Near(At(25, 75), kRed));
    EXPECT_TRUE(Near(At(25, 25), Pixel{128, 0, 128, 255}));
    EXPECT_TRUE(Near(At(75, 25), kRed));
    EXPECT_FALSE(renderer->ReadPixel(kWidth, 0).has_value());

    green->fillAmount = 1;
    group->alpha = 0;
    renderer->Draw(world);
    EXPECT_TRUE(Near(renderer->ReadPixel(95, 50), kGreen));
    EXPECT_TRUE(Near(At(25, 25), kRed));
}

TEST_F(SdlRendererTest, TheWorldIsDrawnUnderTheCanvasAndASpriteWithoutAPictureAsItsPlaceholder) {
    renderer->Draw(world);
    EXPECT_TRUE(Near(At(75, 50), kRed));  // the canvas covers the bee

    canvas->SetActive(false);
    renderer->Draw(world);
    const Pixel placeholder = ToPixel(SdlRenderer::PlaceholderColor("render-test/bee"));
    EXPECT_TRUE(Near(At(75, 50), placeholder));
    EXPECT_TRUE(Near(At(66, 41), placeholder));
    EXPECT_TRUE(Near(At(84, 59), placeholder));
    for (const auto& [x, y] : {std::pair{75, 62}, {75, 38}, {63, 50}, {87, 50}, {75, 150}})
        EXPECT_TRUE(Near(At(x, y), kBlack)) << x << ", " << y;

    bee->color = {1, 1, 1, 0.5f};
    renderer->background = {1, 1, 1, 1};
    renderer->Draw(world);
    const Color p = SdlRenderer::PlaceholderColor("render-test/bee");
    EXPECT_TRUE(Near(At(75, 50), ToPixel({(p.r + 1) / 2, (p.g + 1) / 2, (p.b + 1) / 2, 1})));
}

TEST_F(SdlRendererTest, ASpriteTurnsCounterClockwiseAboutItsPivot) {
    canvas->SetActive(false);
    // 40 x 10 pixels held at the middle of its left edge, at the centre of the screen (50, 100).
    Assets::AddSprite(Sprite{"render-test/stick", "", 40, 10, 100, {0, 0.5f}, {}, {}});
    bee->sprite.name = "render-test/stick";
    bee->transform().SetPosition({0, 0, 0});
    const Pixel placeholder = ToPixel(SdlRenderer::PlaceholderColor("render-test/stick"));
    renderer->Draw(world);
    EXPECT_TRUE(Near(At(80, 100), placeholder));
    EXPECT_TRUE(Near(At(20, 100), kBlack));

    bee->transform().SetRotation(90);  // now it points up
    renderer->Draw(world);
    EXPECT_TRUE(Near(At(50, 130), placeholder));
    EXPECT_TRUE(Near(At(80, 100), kBlack));
    EXPECT_TRUE(Near(At(50, 70), kBlack));
}

TEST_F(SdlRendererTest, TextRunsKeepTheirColoursAndSitCentredInTheirRectangle) {
    canvas->SetActive(false);
    GameObject& ui = world.CreateObject("Ui");
    ui.AddComponent<RectTransform>();
    ui.AddComponent<Canvas>();
    GameObject& label = world.CreateObject("Label", &ui);
    label.AddComponent<RectTransform>().size = {kWidth, 40};
    auto& text = label.AddComponent<Text>();
    // Full blocks fill their whole cell, so every pixel of the line shows its run's colour.
    text.text = "<color=#00ff00>\u2588\u2588</color>\u2588\u2588";
    text.fontSize = 20;
    renderer->Draw(world);

    const int row = kHeight / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < kWidth; ++x) {
        if (renderer->ReadPixel(x, row)->g > 128) {
            last = x;
            if (first < 0)
                first = x;
        }
    }
    ASSERT_GT(last - first, 20) << "no line of blocks across the middle row";
    EXPECT_NEAR((first + last) / 2.0, kWidth / 2.0, 3);
    const int width = last - first + 1;
    EXPECT_TRUE(Near(renderer->ReadPixel(first + width / 4, row), kGreen, 8));
    EXPECT_TRUE(Near(renderer->ReadPixel(first + 3 * width / 4, row), kWhite, 8));
    EXPECT_TRUE(Near(renderer->ReadPixel(first + width / 2, row - 30), kBlack));  // nothing above the line

    // The same text through a half-transparent group: the colours are halfway to the black behind.
    ui.AddComponent<CanvasGroup>().alpha = 0.5f;
    renderer->Draw(world);
    EXPECT_TRUE(Near(renderer->ReadPixel(first + width / 4, row), Pixel{0, 128, 0, 255}, 8));
    EXPECT_TRUE(Near(renderer->ReadPixel(first + 3 * width / 4, row), Pixel{128, 128, 128, 255}, 8));
}

TEST_F(SdlRendererTest, ASpritesPictureIsLoadedFromItsFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("apiary-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "checker.png").string();
    // A 2 x 2 picture: yellow top row, cyan bottom row, saved and read back through SDL2_image.
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        const SDL_Rect top{0, 0, 2, 1};
        const SDL_Rect bottom{0, 1, 2, 1};
        SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 255, 0, 255));
        SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 255, 255, 255));
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    Assets::AddSprite(Sprite{"render-test/checker", file, 2, 2, 2, {0.5f, 0.5f}, {}, {}});  // 1 unit across
    canvas->SetActive(false);
    bee->sprite.name = "render-test/checker";
    renderer->Draw(world);
    // 100 x 100 pixels around (75, 50): the picture's top row is the upper half.
    EXPECT_TRUE(Near(At(75, 80), Pixel{255, 255, 0, 255}, 40));
    EXPECT_TRUE(Near(At(75, 20), Pixel{0, 255, 255, 255}, 40));

    // Odd places and sizes, whose edges fall between pixels, still draw the whole picture.
    for (const float x : {0.1f, 0.2137f, 0.3318f, 0.4444f}) {
        bee->transform().SetPosition({x, -0.5f, 0});
        bee->transform().SetLocalScale({0.1152f + x, 0.1152f + x, 1});
        renderer->Draw(world);
        const int column = static_cast<int>(50 + x * 100);
        EXPECT_TRUE(Near(At(column, 51), Pixel{255, 255, 0, 255}, 40)) << x;
        EXPECT_TRUE(Near(At(column, 49), Pixel{0, 255, 255, 255}, 40)) << x;
    }
    bee->transform().SetPosition({0.25f, -0.5f, 0});

    bee->transform().SetLocalScale({1, -1, 1});  // mirrored upside down
    renderer->Draw(world);
    EXPECT_TRUE(Near(At(75, 80), Pixel{0, 255, 255, 255}, 40));
    EXPECT_TRUE(Near(At(75, 20), Pixel{255, 255, 0, 255}, 40));
    std::filesystem::remove_all(dir);
}

// An outline sprite read through the content folder: sized headless, rasterized on first draw, drawn in
// its own colours, and loaded once however many frames show it.
TEST_F(SdlRendererTest, AnSvgSpriteDrawsItsColoursAndLoadsOnce) {
    Testing::TempContent content;
    // 50 x 20 nominal pixels: yellow on the left two fifths, magenta on the rest.
    content.Write("sprites/flag.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="20"
        viewBox="0 0 5 2"><rect x="0" y="0" width="2" height="2" fill="#ffff00"/>
        <path d="M2 0 H5 V2 H2 Z" fill="#ff00ff"/></svg>)");
    canvas->SetActive(false);
    bee->sprite.name = "flag";
    bee->transform().SetPosition({0, 0, 0});  // centred on (50, 100), 50 x 20 pixels at 100 per unit
    const std::uint64_t loadsBefore = renderer->stats().textureLoads;
    for (int frame = 0; frame < 20; ++frame) renderer->Draw(world);
    EXPECT_EQ(renderer->stats().textureLoads, loadsBefore + 1);
    EXPECT_TRUE(Near(At(30, 100), Pixel{255, 255, 0, 255}, 8));
    EXPECT_TRUE(Near(At(42, 105), Pixel{255, 255, 0, 255}, 8));
    EXPECT_TRUE(Near(At(50, 95), Pixel{255, 0, 255, 255}, 8));
    EXPECT_TRUE(Near(At(72, 108), Pixel{255, 0, 255, 255}, 8));
    EXPECT_TRUE(Near(At(50, 115), kBlack));  // above it
    EXPECT_TRUE(Near(At(20, 100), kBlack));  // left of it
}

TEST(SdlRendererRaster, OutlinesAreRasterizedFinerThanNominalButNeverBeyondTheTextureLimit) {
    struct Case {
        int width, height, wantWidth, wantHeight;
    };
    for (const Case& c : {Case{300, 120, 600, 240}, Case{1024, 512, 2048, 1024}, Case{1500, 100, 2048, 137},
                          Case{100, 4096, 50, 2048}}) {
        Sprite sprite;
        sprite.width = c.width;
        sprite.height = c.height;
        EXPECT_EQ(SdlRenderer::RasterSize(sprite), std::make_pair(c.wantWidth, c.wantHeight))
            << c.width << " x " << c.height;
    }
}

TEST_F(SdlRendererTest, SavesWhatItDrewAsAPngTheRightWayUp) {
    renderer->Draw(world);
    const auto file =
        std::filesystem::temp_directory_path() / ("apiary-render-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(renderer->SavePng(file.string(), error)) << error;

    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, kWidth);
    EXPECT_EQ(png->h, kHeight);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    auto pixel = [&](int x, int row) {
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch + x * 4;
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(Near(pixel(5, 5), kGreen));   // top-left: the green fill
    EXPECT_TRUE(Near(pixel(75, 5), kRed));    // top-right: past the fill
    EXPECT_TRUE(Near(pixel(75, 190), kRed));  // bottom-right
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);

    EXPECT_FALSE(renderer->SavePng("/nonexistent-folder/shot.png", error));
    EXPECT_FALSE(error.empty());
}

// Every picture the game ships: sized without a window and without an error, drawn from its own file (one
// load each, no placeholder), and each nine-slice skin of the interface with a border that leaves it a
// middle to stretch.
TEST(ShippedSprites, EverySpriteIsSizedHeadlessAndDrawsFromItsFile) {
    const std::string previousRoot = Content::Root();
    Content::SetRoot(APIARY_TEST_CONTENT_DIR);
    Assets::Clear();
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Content::Root() + "/sprites")) {
        const auto extension = entry.path().extension();
        if (extension == ".svg" || extension == ".png")
            names.insert(entry.path().stem().string());
    }
    ASSERT_FALSE(names.empty());

    World world;
    Screen::Of(world).SetSize(64, 64);
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(64, 64, error);
    ASSERT_NE(renderer, nullptr) << error;
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& picture = world.CreateObject("Picture", &canvas);
    picture.AddComponent<RectTransform>().size = {64, 64};
    auto& image = picture.AddComponent<Image>();
    for (const std::string& name : names) {
        LogCapture log;
        const Sprite* sprite = Assets::GetSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->width, 0) << name;
        EXPECT_GT(sprite->height, 0) << name;
        image.sprite.name = name;
        const std::uint64_t loads = renderer->stats().textureLoads;
        renderer->Draw(world);
        renderer->Draw(world);
        EXPECT_EQ(renderer->stats().textureLoads, loads + 1) << name;
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << name;
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << name;
    }
    for (const char* name :
         {"ui_panel_normal_0", "ui_frame_normal_0", "ui_header_normal_0", "ui_button_normal_0",
          "ui_button_pressed_0", "ui_button_disabled_0", "ui_buttonalt_normal_0", "ui_tab_selected_0",
          "ui_tab_unselected_0", "ui_progress_back_0", "ui_progress_fill_0"}) {
        const Sprite* sprite = Assets::GetSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        const SpriteBorder& b = sprite->border;
        EXPECT_FALSE(b.empty()) << name;
        EXPECT_LT(b.left + b.right, static_cast<float>(sprite->width)) << name;
        EXPECT_LT(b.top + b.bottom, static_cast<float>(sprite->height)) << name;
    }
    Content::SetRoot(previousRoot);
    Assets::Clear();
}

TEST(SdlRendererFonts, FontNamesPickADejaVuFaceAndUnknownNamesTheDefault) {
    const std::string folder = "/usr/share/fonts/truetype/dejavu/";
    EXPECT_EQ(SdlRenderer::FontFile(""), folder + "DejaVuSans.ttf");
    EXPECT_EQ(SdlRenderer::FontFile("no such font"), folder + "DejaVuSans.ttf");
    EXPECT_EQ(SdlRenderer::FontFile("bold"), folder + "DejaVuSans-Bold.ttf");
    // The roles of the interface: bold for titles, amounts and buttons, regular for body text.
    for (const char* role : {"title", "amount", "button"})
        EXPECT_EQ(SdlRenderer::FontFile(role), folder + "DejaVuSans-Bold.ttf") << role;
    EXPECT_EQ(SdlRenderer::FontFile("body"), folder + "DejaVuSans.ttf");
    EXPECT_EQ(SdlRenderer::FontFile("mono"), folder + "DejaVuSansMono.ttf");
    EXPECT_TRUE(std::filesystem::exists(SdlRenderer::FontFile("")));
}

}  // namespace
}  // namespace Engine
