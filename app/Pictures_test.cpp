// The game as a person sees it: fixed scenes drawn offscreen by the real program from the scripts in
// app/testing/screens/, each compared with its reference picture in docs/screenshots/.
//
// With APIARY_UPDATE_SCREENSHOTS=1 the scene test writes the references instead of comparing with them
// (scripts/update-screenshots.sh does that), so the pictures in the docs are always the ones tested.

#include "app/Pictures.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/TemporaryFolder.h"
#include "engine/data/Json.h"

namespace {

namespace fs = std::filesystem;

// A channel may be this far off (of 255) before its pixel counts as different: room for rounding in the
// rasterizers, none for a changed picture.
constexpr int kChannelThreshold = 24;
// At most one pixel in 10 000 may differ (207 of 1080 x 1920): fewer than a one-pixel line across the popup
// panel or the base zone's ground changes (1400 and 1080). A line across a small icon may pass unseen.
constexpr double kMaxShare = 0.0001;

// Each app/testing/screens/<scene>.jsonl writes <scene>.png.
const char* const kScenes[] = {"splash",
                               "zone2",
                               "zone1",
                               "unlock_zone",
                               "settings",
                               "unlock_generator",
                               "upgrade_generator",
                               "unlock_storage",
                               "upgrade_storage",
                               "upgrade_base",
                               "levelup_queen",
                               "monuments",
                               "workerzone_screen",
                               "zonemission_slide",
                               "basezone_screen",
                               "buildings",
                               "building_in_progress",
                               "research",
                               "scouttower",
                               "boostertech",
                               "idleincome",
                               "worldmap",
                               "worldmap_unlocked",
                               "missions",
                               "legal",
                               "tutorial_story",
                               "tutorial_arrow",
                               "tutorial_arrow_popup",
                               "ads_video"};

fs::path Source() {
    return fs::path(APIARY_TEST_CONTENT_DIR).parent_path();
}

fs::path Script(const std::string& scene) {
    return Source() / "app" / "testing" / "screens" / (scene + ".jsonl");
}

fs::path Reference(const std::string& scene) {
    return Source() / "docs" / "screenshots" / (scene + ".png");
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What one run of a scene left: its answers, its log and the picture it wrote.
struct SceneRun {
    std::vector<Engine::Json> answers;
    std::string log;
    fs::path picture;
    std::string failure;  // what went wrong with the run itself, empty when nothing did
};

// The real program, in `folder` on a fresh save, as a person would start it from there.
SceneRun RunScene(const std::string& scene, const fs::path& content, const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path store = folder / (scene + ".sqlite");
    for (const char* stale : {".sqlite", ".sqlite-journal", ".log", ".png", ".answers", ".stderr"})
        fs::remove(folder / (scene + stale));
    const fs::path answers = folder / (scene + ".answers");
    const std::string program = std::string(APIARY_BINARY_DIR) + "/app/apiary";
    const std::string script = Script(scene).string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("APIARY_STORE", store.c_str(), 1);
        ::setenv("APIARY_CONTENT", content.c_str(), 1);
        ::unsetenv("APIARY_LOG");
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::dup2(::open(answers.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        ::dup2(::open((folder / (scene + ".stderr")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
               STDERR_FILENO);
        ::execl(program.c_str(), "apiary", "--offscreen", "--script", script.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    SceneRun run;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.failure = program + " --offscreen --script " + script + " did not exit with 0 (status " +
                      std::to_string(status) + ")";
    }
    std::istringstream lines(ReadFile(answers));
    for (std::string line; std::getline(lines, line);)
        run.answers.push_back(Engine::Json::parse(line, nullptr, false));
    run.log = ReadFile(folder / (scene + ".stderr"));
    run.picture = folder / (scene + ".png");
    return run;
}

// The answers that were not ok: a flat frame is one of them.
std::string FailedAnswers(const SceneRun& run) {
    std::string failed;
    for (const auto& answer : run.answers) {
        if (!answer.is_object() || answer.value("ok", false) != true)
            failed += answer.dump() + "\n";
    }
    return failed;
}

Picture Load(const fs::path& file) {
    std::string error;
    auto picture = LoadPicture(file.string(), error);
    EXPECT_TRUE(picture.has_value()) << file << ": " << error;
    return picture.value_or(Picture{});
}

// Empty when `actual` matches the reference; otherwise what differs, with the diff image written beside
// the actual picture and named.
std::string Mismatch(const fs::path& actual, const fs::path& reference) {
    const Picture a = Load(actual);
    std::string error;
    const auto r = LoadPicture(reference.string(), error);
    if (!r)
        return "no reference " + reference.string() + " (" + error +
               "); bash scripts/update-screenshots.sh makes it";
    const PictureDifference d = ComparePictures(a, *r, kChannelThreshold);
    if (d.sameSize && d.share() <= kMaxShare)
        return {};
    fs::path diff = actual;
    diff.replace_extension(".diff.png");
    SavePicture(d.diff, diff.string(), error);
    std::ostringstream message;
    message << actual.string() << " differs from " << reference.string() << ": ";
    if (!d.sameSize)
        message << a.width << " x " << a.height << " against " << r->width << " x " << r->height << "; ";
    message << d.differing << " of " << d.total << " pixels (" << d.share() * 100 << " %, at most "
            << kMaxShare * 100 << " % may) are more than " << kChannelThreshold
            << " off in a channel, by up to " << d.largest << "; the differences in red: " << diff.string();
    return message.str();
}

fs::path ActualFolder() {
    return fs::path(APIARY_BINARY_DIR) / "app" / "pictures";
}

// One test a scene, so that CTest draws them side by side.
class Scenes : public ::testing::TestWithParam<const char*> {};

TEST_P(Scenes, LooksAsItsReference) {
    const char* update = std::getenv("APIARY_UPDATE_SCREENSHOTS");
    const std::string scene = GetParam();
    const SceneRun run = RunScene(scene, APIARY_TEST_CONTENT_DIR, ActualFolder());
    ASSERT_EQ(run.failure, "") << run.log;
    ASSERT_TRUE(fs::exists(run.picture)) << "no picture written\n" << run.log;
    const std::string failed = FailedAnswers(run);
    ASSERT_EQ(failed, "") << run.log;  // a flat frame fails here, and is never made a reference
    if (update != nullptr && std::string(update) == "1") {
        fs::create_directories(Reference(scene).parent_path());
        fs::copy_file(run.picture, Reference(scene), fs::copy_options::overwrite_existing);
        return;
    }
    EXPECT_EQ(Mismatch(run.picture, Reference(scene)), "");
}

INSTANTIATE_TEST_SUITE_P(Pictures, Scenes, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// Draws a one-pixel line across the middle of a sprite: a rect one sprite pixel high across the view box
// of an SVG, a row of pixels in a PNG.
void DrawLineAcross(const fs::path& sprites, const std::string& name) {
    const fs::path svg = sprites / (name + ".svg");
    if (fs::exists(svg)) {
        std::string text = ReadFile(svg);
        std::smatch height;
        std::smatch box;
        ASSERT_TRUE(std::regex_search(text, height, std::regex("<svg[^>]*\\sheight=\"([0-9.]+)\"")));
        ASSERT_TRUE(std::regex_search(text, box, std::regex("viewBox=\"([-0-9. ]+)\"")));
        std::istringstream numbers(box[1].str());
        double x = 0, y = 0, w = 0, h = 0;
        numbers >> x >> y >> w >> h;
        const double pixel = h / std::stod(height[1].str());
        std::ostringstream line;
        line << "<rect x=\"" << x << "\" y=\"" << y + h / 2 << "\" width=\"" << w << "\" height=\"" << pixel
             << "\" fill=\"#ff00ff\"/>";
        const auto end = text.rfind("</svg>");
        ASSERT_NE(end, std::string::npos) << svg;
        text.insert(end, line.str());
        std::ofstream(svg, std::ios::binary) << text;
        return;
    }
    const fs::path png = sprites / (name + ".png");
    Picture picture = Load(png);
    ASSERT_GT(picture.height, 0) << png;
    const int row = picture.height / 2;
    for (int column = 0; column < picture.width; ++column) {
        std::uint8_t* p = picture.rgba.data() + (static_cast<std::size_t>(row) * picture.width + column) * 4;
        p[0] = 255;
        p[1] = 0;
        p[2] = 255;
        p[3] = 255;
    }
    std::string error;
    ASSERT_TRUE(SavePicture(picture, png.string(), error)) << error;
}

// The tolerance lets no real change through: the scene drawn from a copy of the content whose sprite has a
// one-pixel line across it fails its comparison, and the same scene drawn again from the shipped content
// matches the first drawing exactly (nothing in a scene depends on the machine's clock or chance).
TEST(Pictures, AOnePixelLineAcrossASpriteFailsAndARerunIsTheSame) {
    std::string error;
    const Engine::TemporaryFolder folder("apiary-pictures", error);
    ASSERT_FALSE(folder.path().empty()) << error;
    struct Case {
        const char* scene;
        const char* sprite;
    };
    for (const Case& c : {Case{"zone1", "basezone_background"}, Case{"unlock_zone", "ui_panel_normal_0"}}) {
        SCOPED_TRACE(c.scene);
        const fs::path content = folder.path() / "content";
        fs::remove_all(content);
        fs::copy(APIARY_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
        DrawLineAcross(content / "sprites", c.sprite);

        const SceneRun changed = RunScene(c.scene, content, folder.path() / "changed");
        ASSERT_EQ(changed.failure, "") << changed.log;
        const std::string mismatch = Mismatch(changed.picture, Reference(c.scene));
        EXPECT_NE(mismatch, "") << "a line across " << c.sprite << " went unseen";

        const SceneRun first = RunScene(c.scene, APIARY_TEST_CONTENT_DIR, folder.path() / "first");
        const SceneRun second = RunScene(c.scene, APIARY_TEST_CONTENT_DIR, folder.path() / "second");
        ASSERT_EQ(first.failure + second.failure, "");
        const PictureDifference d = ComparePictures(Load(first.picture), Load(second.picture), 0);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.differing, 0) << "two runs of " << c.scene << " drew differently";
    }
}

Picture Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Picture p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < width * height; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
    return p;
}

TEST(Pictures, FlatFramesAndTheChannelThreshold) {
    Picture picture = Filled(4, 3, 10, 20, 30);
    EXPECT_EQ(FlatColour(picture), "#0a141e");
    picture.rgba[(2 * 4 + 3) * 4 + 1] = 21;  // one channel of the last pixel
    EXPECT_EQ(FlatColour(picture), std::nullopt);

    const Picture reference = Filled(4, 3, 100, 100, 100);
    struct Case {
        int channel;
        std::uint8_t value;
        std::int64_t differing;
    };
    for (const Case& c : {Case{0, 124, 0}, Case{0, 125, 1}, Case{2, 75, 1}, Case{3, 230, 1}}) {
        Picture actual = reference;
        actual.rgba[5 * 4 + c.channel] = c.value;
        const PictureDifference d = ComparePictures(actual, reference, kChannelThreshold);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.differing, c.differing) << c.channel << " " << int(c.value);
        const std::uint8_t* marked = d.diff.rgba.data() + 5 * 4;
        if (c.differing == 1)
            EXPECT_EQ((std::vector<int>{marked[0], marked[1], marked[2]}), (std::vector<int>{255, 0, 0}));
        else
            EXPECT_TRUE(marked[0] == marked[1] && marked[1] == marked[2] && marked[0] < 100) << "dimmed grey";
    }
    EXPECT_FALSE(ComparePictures(Filled(4, 4, 1, 1, 1), reference, kChannelThreshold).sameSize);
}

}  // namespace
