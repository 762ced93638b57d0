/*
 * Drives the console's screenshot and random commands through their JSON interface and compares
 * whole answers, error wording included. The screenshot test shares one offscreen world through
 * its fixture, and its order matters: the empty frame is shot first, then a square is added and
 * shot again, and the refusals follow. Written pictures are read back from disk, so the pixels are
 * checked as well as the answer. The random test observes the command only through the numbers the
 * shared generator hands out afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Pictures.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

namespace fs = std::filesystem;
using Engine::Console;
using Engine::Json;

class ScreenshotCommand : public ::testing::Test {
protected:
    ScreenshotCommand() {
        std::string why;
        // The size here, the screen size below, the canvas in AddSquare and the width and height
        // expected in the answer all have to agree.
        auto renderer = Engine::SdlRenderer::CreateOffscreen(64, 48, why);
        EXPECT_NE(renderer, nullptr) << why;
        Engine::Screen::Of(drawn).SetSize(64, 48);
        Engine::RenderSystem::Of(drawn).SetRenderer(std::move(renderer));
    }
    // The folder is removed even when an ASSERT ends the test early; removing one that was never
    // created is no error.
    ~ScreenshotCommand() override { fs::remove_all(folder); }

    // A small orange square on a canvas in the middle of the screen.
    void AddSquare() {
        auto& canvas = drawn.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::RectTransform>().size = {64, 48};
        auto& square = drawn.CreateObject("Square", &canvas);
        square.AddComponent<Engine::RectTransform>().size = {10, 10};
        square.AddComponent<Engine::Image>().color = Engine::Color{1.0f, 0.5f, 0.0f, 1.0f};
    }

    Json Shoot(const std::string& file, Engine::World& world) {
        return Console::Execute(Json{{"cmd", "screenshot"}, {"file", file}}, world);
    }

    // Declared before the world, so the capture is constructed first and destroyed last.
    Engine::LogCapture quiet;
    Engine::World drawn;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("apiary-screenshot-" + std::to_string(::getpid()));
};

TEST_F(ScreenshotCommand, WritesTheFrameAsItStandsAndRefusesAFlatOne) {
    fs::create_directories(folder);
    const std::string flat = (folder / "flat.png").string();
    // Nothing drawn yet: a black frame, written and answered as an error that names its colour.
    EXPECT_EQ(Shoot(flat, drawn),
              Console::Fail("the frame is one flat colour (#000000) and shows nothing of the game; " + flat +
                            " was written all the same"));
    EXPECT_TRUE(fs::exists(flat));
    EXPECT_TRUE(quiet.Contains(Engine::LogLevel::Warning, "one flat colour"));

    AddSquare();  // no step: the command draws the world as it stands
    const std::string shot = (folder / "square.png").string();
    EXPECT_EQ(Shoot(shot, drawn), (Json{{"ok", true}, {"file", shot}, {"width", 64}, {"height", 48}}));
    std::string error;
    const auto picture = LoadPicture(shot, error);
    // An ASSERT, because the lines below dereference the picture.
    ASSERT_TRUE(picture.has_value()) << error;
    EXPECT_EQ(FlatColour(*picture), std::nullopt);
    const std::uint8_t* centre = picture->At(32, 24);
    // The green half, 0.5 * 255 = 127.5, is expected to round up to 128. The bytes are widened to
    // int so that a failure prints numbers, not characters.
    EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2]}), (std::vector<int>{255, 128, 0}));

    struct Case {
        Json command;
        std::string error;
    };
    Engine::World headless;
    // A missing and an empty file name share one message; a value of the wrong type gets its own.
    const Case cases[] = {
        {{{"cmd", "screenshot"}},
         R"(screenshot needs the "file" to write, such as {"cmd":"screenshot","file":"zone.png"})"},
        {{{"cmd", "screenshot"}, {"file", ""}},
         R"(screenshot needs the "file" to write, such as {"cmd":"screenshot","file":"zone.png"})"},
        {{{"cmd", "screenshot"}, {"file", 3}}, R"("file": expected a string, found number 3)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Console::Execute(c.command, drawn), Console::Fail(c.error)) << c.command;
    EXPECT_EQ(
        Shoot("a.png", headless),
        Console::Fail("this run draws nothing (it is headless); start it with --offscreen for screenshots"));
    const Json unwritable = Shoot((folder / "no-such-folder" / "a.png").string(), drawn);
    EXPECT_EQ(unwritable["ok"], false);
    // rfind with position 0 is a starts-with test, which leaves the rest of the message open.
    EXPECT_EQ(unwritable["error"].get<std::string>().rfind(
                  "cannot write " + (folder / "no-such-folder").string(), 0),
              0u)
        << unwritable;
}

TEST(RandomCommand, ASeedRepeatsTheGamesRandomness) {
    Engine::World world;
    auto draw = [] {
        std::vector<std::uint32_t> values;
        for (int i = 0; i < 4; ++i) values.push_back(Engine::Random::Shared().NextUInt());
        return values;
    };
    // 4294967295 is 2^32 - 1, the top of the accepted range; the -1 below lies just under its
    // bottom.
    EXPECT_EQ(Console::ExecuteLine(R"({"cmd":"random","seed":4294967295})", world),
              (Json{{"ok", true}, {"seed", 4294967295u}}));
    const auto first = draw();
    // The first draw moved the generator on by four numbers, so only reseeding can bring the same
    // four back.
    Console::ExecuteLine(R"({"cmd":"random","seed":4294967295})", world);
    EXPECT_EQ(draw(), first);
    Console::ExecuteLine(R"({"cmd":"random","seed":1})", world);
    EXPECT_NE(draw(), first);
    EXPECT_EQ(Console::ExecuteLine(R"({"cmd":"random","seed":-1})", world)["ok"], false);
    EXPECT_EQ(Console::ExecuteLine(R"({"cmd":"random"})", world),
              Console::Fail("random needs the \"seed\", a whole number from 0 to 4294967295"));
}

}  // namespace
