// The content folder as the game ships it, checked whole: the service collections still resolve every
// service after sorting, every template binds what its components need and names only assets that exist,
// every tap target of every zone answers a finger at its screen position, every popup and screen the code
// opens has a template, and every text key has its English text.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Content.h"
#include "engine/data/References.h"
#include "engine/data/Scenes.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceBehaviour.h"
#include "framework/services/ServiceCollection.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/tutorial/managers/TutorialManager.h"
#include "game/ui/components/BuildingHUD.h"
#include "game/ui/components/InteractableComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/ResourceComponent.h"
#include "game/workerzone/components/SpawnPointComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/worldmap/ui/popups/unlockzone/UnlockZonePopup.h"
#include "game/zone/components/ZoneCameraComponent.h"
#include "game/zone/components/ZoneGameMode.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game {
namespace {

namespace fs = std::filesystem;
using Framework::Services::ServiceCollection;
using Framework::Services::ServiceContainer;

constexpr float kFrame = 0.05f;

// Popups and screens the code already opens whose templates are still to be built. Any other id without a
// template fails the test; an id that gains its template must leave this list.
const std::set<std::string> kPopupsStillToBuild = {};
const std::set<std::string> kScreensStillToBuild = {};
// References the game needs that no template can bind yet, as component:field. Any other unbound reference
// fails the test; one that gets bound everywhere must leave this list.
const std::set<std::string> kReferencesStillToWire = {};

// Templates whose pictures are still to be put on the skin: they may leave an Image or a SpriteRenderer
// without a sprite. Any other template that draws nothing where it draws fails the test; a template that has
// all its sprites now must leave this list.
const std::set<std::string> kTemplatesStillToSkin = {"templates/popups/unlock_zone",
                                                     "templates/widgets/resource_required_item"};

// The members that name sprites, in components and in definitions.
const std::set<std::string> kSpriteFields = {
    "sprite",          "sprites",        "frames",           "icon",
    "thumbnail",       "spriteEnabled",  "spriteDisabled",   "spriteChecked",
    "spriteUnchecked", "spriteSelected", "spriteUnselected", "spritePressed",
    "cloudSprites",
};

// "GeneratorComponent:buildingHUD" for an error at "Zone/Generators/Generator1:GeneratorComponent", field
// "buildingHUD".
std::string ComponentField(const Engine::ContentError& e) {
    const std::size_t colon = e.path.rfind(':');
    return (colon == std::string::npos ? e.path : e.path.substr(colon + 1)) + ":" + e.field;
}

fs::path ContentDir() {
    return fs::path(APIARY_TEST_CONTENT_DIR);
}

// Asset names of every JSON document below a content folder ("zones/zone2" for templates/zones/zone2.json).
std::vector<std::string> AssetNames(const std::string& folder) {
    std::vector<std::string> names;
    const fs::path root = ContentDir() / folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        fs::path relative = fs::relative(entry.path(), root);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's sources that run in the shipped program: no tests, no test support.
std::vector<fs::path> ShippedSources() {
    std::vector<fs::path> files;
    for (const char* layer : {"engine", "framework", "game", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(ContentDir().parent_path() / layer)) {
            const fs::path& p = entry.path();
            const std::string name = p.filename().string();
            if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h"))
                continue;
            if (name.find("_test.") != std::string::npos ||
                p.generic_string().find("/testing/") != std::string::npos)
                continue;
            files.push_back(p);
        }
    }
    return files;
}

std::string Describe(const Engine::ContentReport& report) {
    std::string out;
    for (const auto& e : report.Errors()) out += "  " + e.ToString() + "\n";
    return out;
}

// The content folder of the source tree with a memory store, and a fresh asset cache around each test.
class ShippedContent : public ::testing::Test {
protected:
    ShippedContent() : previousRoot_(Engine::Content::Root()) {
        Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR);
        Engine::Assets::Clear();
        Engine::PreferenceStore::SetCurrent(&store_);
    }
    ~ShippedContent() override {
        world.reset();
        Engine::PreferenceStore::SetCurrent(nullptr);
        Engine::Content::SetRoot(previousRoot_);
        Engine::Assets::Clear();
    }

    // The main scene as the app builds it, with the pointer path of the app, started, for a player who has
    // accepted the legal documents and is past the tutorial (its story panel would take the taps on the
    // zone).
    void LoadMain() {
        store_.SetInt("legal.tos", 1);
        store_.SetInt("legal.privacy", 1);
        world = std::make_unique<Engine::World>();
        world->System<Engine::PointerDispatcher>();
        ASSERT_TRUE(world->System<Engine::Scenes>().Load("main"));
        world->StepFrames(2, kFrame);
        modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        ASSERT_NE(modes, nullptr);
        auto* tutorial = ServiceContainer::Get<Tutorial::Managers::TutorialManager>();
        ASSERT_NE(tutorial, nullptr);
        tutorial->MarkAllDone();
    }

    // The service collections the main scene's container builds, in its order.
    std::vector<std::string> CollectionNames() {
        const Engine::Template* main = Engine::Assets::GetScene("main");
        std::vector<std::string> names;
        if (main == nullptr)
            return names;
        Engine::ContentReport report;
        for (const auto& [path, container] : main->ReadComponents<ServiceContainer>(report))
            for (const auto& ref : container->serviceCollections) names.push_back(ref.name);
        return names;
    }

    Engine::LogCapture log;
    std::unique_ptr<Engine::World> world;
    Framework::GameModes::GameModeManager* modes = nullptr;

private:
    std::string previousRoot_;
    Engine::MemoryPreferenceStore store_;
};

// The order values ascend strictly with each list, so sorting cannot move a service before one it needs;
// and with every collection sorted the game starts without a single service missing.
TEST_F(ShippedContent, ServiceCollectionsResolveEveryServiceAfterSorting) {
    const std::vector<std::string> names = CollectionNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ServiceCollection* authored = Engine::Assets::GetDefinition<ServiceCollection>(name);
        ASSERT_NE(authored, nullptr);
        ASSERT_FALSE(authored->services.empty());
        std::int32_t previous = 0;
        std::string previousName;
        for (const auto& ref : authored->services) {
            const Engine::Template* t = ref.Get();
            ASSERT_NE(t, nullptr) << ref.name;
            Engine::ContentReport report;
            const auto service = t->ReadRootComponent<Framework::Services::ServiceBehaviour>(report);
            ASSERT_NE(service, nullptr) << ref.name << " carries no service";
            if (!previousName.empty()) {
                EXPECT_GT(service->order, previous)
                    << ref.name << " (order " << service->order << ") stands after " << previousName
                    << " (order " << previous << ")";
            }
            previous = service->order;
            previousName = ref.name;
        }
        ServiceCollection sorted = *authored;
        sorted.Sort();
        Engine::Assets::SetDefinition(name, std::move(sorted));
    }
    // The collections of different files follow one another too: the last of one before the first of the
    // next.
    LoadMain();
    for (const std::string& message : log.Messages(Engine::LogLevel::Warning))
        EXPECT_EQ(message.find("Service not found"), std::string::npos) << message;
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << log.Messages(Engine::LogLevel::Error)[0];
}

// Every template and scene, built outside the scene: read without errors, every reference its components
// need bound, every asset it names there (the definitions it names checked in turn).
TEST_F(ShippedContent, EveryTemplateBindsWhatItsComponentsNeed) {
    Engine::World scratch;
    Engine::ContentReport report;
    std::size_t checked = 0;
    for (const auto& [folder, names] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"templates", AssetNames("templates")}, {"scenes", AssetNames("scenes")}}) {
        for (const std::string& name : names) {
            const Engine::Template* t =
                folder == "scenes" ? Engine::Assets::GetScene(name) : Engine::Assets::GetTemplate(name);
            if (t == nullptr) {
                report.Add({Engine::Content::File(folder, name, ".json"), "", "", "a template", "nothing"});
                continue;
            }
            auto built = Engine::BuildDetached(scratch, *t, report);
            Engine::CheckReferences(*built, t->file(), report);
            ++checked;
        }
    }
    EXPECT_GT(checked, 20u);
    Engine::ContentReport unexpected;
    std::set<std::string> stillToWire;
    for (const Engine::ContentError& e : report.Errors()) {
        if (kReferencesStillToWire.count(ComponentField(e)))
            stillToWire.insert(ComponentField(e));
        else
            unexpected.Add(e);
    }
    EXPECT_TRUE(unexpected.Ok()) << Describe(unexpected);
    EXPECT_EQ(stillToWire, kReferencesStillToWire)
        << "a reference on the list is bound everywhere now: take it off";
    // What went wrong while reading the documents is in the log.
    for (const std::string& message : log.Messages(Engine::LogLevel::Error)) ADD_FAILURE() << message;
}

// Calls `visit` with every component of a built tree and the object that carries it.
void ForEachComponent(const Engine::GameObject& root,
                      const std::function<void(const Engine::GameObject&, const Engine::Component&)>& visit) {
    std::vector<const Engine::GameObject*> open{&root};
    while (!open.empty()) {
        const Engine::GameObject* o = open.back();
        open.pop_back();
        for (const auto& child : o->children()) open.push_back(child.get());
        for (const auto& c : o->components()) visit(*o, *c);
    }
}

// A sprite name is a file of the sprites folder, drawn (.svg) or painted (.png).
bool SpriteFileExists(const std::string& name) {
    const fs::path folder = ContentDir() / "sprites";
    return fs::is_regular_file(folder / (name + ".svg")) || fs::is_regular_file(folder / (name + ".png"));
}

// Every string (or string in a list) under a sprite member of a JSON document, with where it stands.
void CollectSpriteNames(const Engine::Json& j, const std::string& where,
                        std::vector<std::pair<std::string, std::string>>& names) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const bool sprite = kSpriteFields.count(it.key()) > 0;
            if (sprite && it.value().is_string())
                names.emplace_back(it.value().get<std::string>(), where + "." + it.key());
            else if (sprite && it.value().is_array() && !it.value().empty() && it.value()[0].is_string())
                for (const auto& e : it.value())
                    names.emplace_back(e.get<std::string>(), where + "." + it.key());
            else
                CollectSpriteNames(it.value(), where, names);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectSpriteNames(e, where, names);
    }
}

// Every sprite any template or definition names is a file under content/sprites/, and nothing a template
// draws is left blank: each SpriteRenderer and Image names its picture (a plain colour rectangle names the
// white square), except in the templates still to be skinned.
TEST_F(ShippedContent, EverySpriteNamedIsAFileAndNothingDrawnIsBlank) {
    std::vector<std::pair<std::string, std::string>> named;  // sprite, where
    std::set<std::string> blank;                             // templates that draw something without a sprite
    Engine::World scratch;
    for (const auto& [folder, names] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"templates", AssetNames("templates")}, {"scenes", AssetNames("scenes")}}) {
        for (const std::string& name : names) {
            const Engine::Template* t =
                folder == "scenes" ? Engine::Assets::GetScene(name) : Engine::Assets::GetTemplate(name);
            ASSERT_NE(t, nullptr) << name;
            const std::string id = folder + "/" + name;
            Engine::ContentReport report;
            auto built = Engine::BuildDetached(scratch, *t, report);
            ForEachComponent(*built, [&](const Engine::GameObject& o, const Engine::Component& c) {
                const std::string where = id + " at " + o.Path();
                CollectSpriteNames(Engine::ComponentRegistry::Fields(c), where, named);
                const auto* sprite = dynamic_cast<const Engine::SpriteRenderer*>(&c);
                const auto* image = dynamic_cast<const Engine::Image*>(&c);
                if ((sprite != nullptr && sprite->sprite.name.empty()) ||
                    (image != nullptr && image->sprite.name.empty())) {
                    if (!kTemplatesStillToSkin.count(id))
                        ADD_FAILURE() << where << " draws without a sprite";
                    blank.insert(id);
                }
            });
        }
    }
    for (const std::string& id : kTemplatesStillToSkin)
        EXPECT_TRUE(blank.count(id)) << id << " names all its sprites now: take it off the list";
    for (const std::string& name : AssetNames("definitions")) {
        const fs::path file = ContentDir() / "definitions" / (name + ".json");
        CollectSpriteNames(Engine::Json::parse(ReadFile(file)), file.string(), named);
    }
    // The art is named across the whole game: the zones, the definitions' icons and the skin.
    EXPECT_GT(named.size(), 200u);
    // An empty name is a picture still to choose (the drawn ones are checked above); a given one is a file.
    for (const auto& [sprite, where] : named) {
        if (!sprite.empty()) {
            EXPECT_TRUE(SpriteFileExists(sprite))
                << where << " names \"" << sprite << "\", which has no file";
        }
    }
}

// What in an SVG sprite the game's rasterizer would draw wrongly or not at all: an element outside the
// subset it draws, a style sheet or style attribute, an external reference, a root without its pixel size
// and view box, and gradient coordinates written as bare fractions (read as pixels, they turn a gradient
// into one flat colour).
std::vector<std::string> SvgProblems(const std::string& text) {
    static const std::set<std::string> kDrawn = {
        "svg",  "g",        "defs",    "path",           "rect",           "circle", "ellipse",
        "line", "polyline", "polygon", "linearGradient", "radialGradient", "stop"};
    std::vector<std::string> problems;
    const std::regex tag(R"re(<([A-Za-z][\w:-]*)([^>]*)>)re");
    const std::regex number(R"re(^\s*[0-9.]+\s*$)re");
    bool root = true;
    for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) {
        const std::string name = (*it)[1];
        const std::string attributes = (*it)[2];
        const auto attribute = [&](const std::string& key) -> std::optional<std::string> {
            std::smatch m;
            if (std::regex_search(attributes, m, std::regex("(?:^|\\s)" + key + R"re(="([^"]*)")re")))
                return m[1].str();
            return std::nullopt;
        };
        if (root) {
            root = false;
            const auto w = attribute("width");
            const auto h = attribute("height");
            if (name != "svg" || !w || !h || !std::regex_match(*w, number) || !std::regex_match(*h, number) ||
                !attribute("viewBox"))
                problems.push_back("a root <svg> without width, height in pixels and viewBox");
        }
        if (!kDrawn.count(name))
            problems.push_back("<" + name + ">");
        if (attribute("style") || attributes.find("href") != std::string::npos)
            problems.push_back("<" + name + "> with a style or a reference");
        if ((name == "linearGradient" || name == "radialGradient") &&
            attribute("gradientUnits").value_or("") != "userSpaceOnUse") {
            for (const char* key : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"})
                if (const auto v = attribute(key); v && v->find('%') == std::string::npos)
                    problems.push_back(std::string("gradient ") + key + "=\"" + *v + "\" not a percentage");
        }
    }
    if (root)
        problems.push_back("no <svg> root");
    return problems;
}

// Every SVG sprite keeps to what the rasterizer draws; each kind of slip is caught.
TEST_F(ShippedContent, EverySvgSpriteKeepsToWhatTheRasterizerDraws) {
    const std::string good =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="64" viewBox="0 0 96 64"><defs>)svg"
        R"svg(<linearGradient id="a" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#fff"/>)svg"
        R"svg(</linearGradient></defs><rect width="9" height="9" fill="url(#a)"/></svg>)svg";
    EXPECT_TRUE(SvgProblems(good).empty()) << SvgProblems(good)[0];
    for (
        const char* bad : {
            R"(<svg width="96" height="64"><rect width="9" height="9"/></svg>)",
            R"(<svg width="100%" height="64" viewBox="0 0 96 64"></svg>)",
            R"(<svg width="96" height="64" viewBox="0 0 96 64"><text>1</text></svg>)",
            R"(<svg width="96" height="64" viewBox="0 0 96 64"><rect style="fill:red"/></svg>)",
            R"(<svg width="96" height="64" viewBox="0 0 96 64"><image href="a.png"/></svg>)",
            R"(<svg width="96" height="64" viewBox="0 0 96 64"><g filter="x"><circle r="2"/></g><filter/></svg>)",
            R"(<svg width="96" height="64" viewBox="0 0 96 64"><linearGradient id="a" x1="0" y2="1"/></svg>)",
            R"(<svg width="96" height="64" viewBox="0 0 96 64"><radialGradient id="a" cx="0.5" r="50%"/></svg>)",
        })
        EXPECT_FALSE(SvgProblems(bad).empty()) << bad;

    std::size_t checked = 0;
    for (const auto& entry : fs::directory_iterator(ContentDir() / "sprites")) {
        if (entry.path().extension() != ".svg")
            continue;
        ++checked;
        for (const std::string& problem : SvgProblems(ReadFile(entry.path())))
            ADD_FAILURE() << entry.path().filename().string() << ": " << problem;
    }
    EXPECT_GT(checked, 100u);
}

// The rule itself: a required reference left unset, a path to nothing, a missing asset and a missing
// definition are each named with file, object path, component and field; an optional reference may stay
// unset.
TEST_F(ShippedContent, TheReferenceCheckNamesFileObjectComponentAndField) {
    Engine::ContentReport read;
    const auto t = Engine::Template::FromJson(Engine::Json::parse(R"({
        "name": "Pickup",
        "components": [
            {"type": "ResourceComponent", "spriteRenderer": "Visual"},
            {"type": "InteractableComponent"},
            {"type": "SpriteArrayRenderer", "spriteRenderer": ".", "sprites": ["no_such_sprite"]},
            {"type": "SpriteRenderer"}
        ],
        "children": [{"name": "Visual", "components": [{"type": "SpriteRenderer"}]}]
    })"),
                                              "pickup", "pickup.json", read);
    ASSERT_TRUE(read.Ok()) << Describe(read);
    Engine::World scratch;
    Engine::ContentReport report;
    auto built = Engine::BuildDetached(scratch, *t, report);
    ASSERT_TRUE(report.Ok()) << Describe(report);
    Engine::CheckReferences(*built, t->file(), report);
    std::vector<std::string> found;
    for (const auto& e : report.Errors())
        found.push_back(e.file + " " + e.path + " " + e.field + " " + e.found);
    // The interactable's model is optional; the pickup's tap handler is not.
    EXPECT_EQ(found,
              (std::vector<std::string>{"pickup.json Pickup:ResourceComponent interactable string \"\"",
                                        "pickup.json Pickup:SpriteArrayRenderer sprites[0] string "
                                        "\"no_such_sprite\""}));
}

// A finger's tap at the screen point of `target` as seen through the main camera, in two frames.
void Tap(Engine::World& world, Engine::Vec2 point) {
    auto& input = world.System<Engine::Input>();
    input.InjectMouseMove(point);
    input.InjectMouseButton(Engine::Input::kLeftButton, true, point);
    world.Step(kFrame);
    input.InjectMouseButton(Engine::Input::kLeftButton, false, point);
    world.Step(kFrame);
}

// Every zone in its own mode: every object that answers taps is reached by a finger at its screen position,
// once the camera has been brought over it, and its own handler hears it.
TEST_F(ShippedContent, EveryTapTargetOfEveryZoneAnswersAFingerAtItsScreenPosition) {
    Engine::Random::Shared().Seed(7);
    LoadMain();
    auto* zoneManager = ServiceContainer::Get<Zone::Managers::ZoneManager>();
    auto* fieldResources = ServiceContainer::Get<WorkerZone::Managers::ResourceManager>();
    auto* popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    ASSERT_NE(zoneManager, nullptr);
    ASSERT_NE(fieldResources, nullptr);
    ASSERT_NE(popups, nullptr);
    const auto definitions = zoneManager->zoneDefinitions.Get()->All();
    ASSERT_EQ(definitions.size(), 4u);
    std::size_t pickupsTapped = 0;
    for (const auto* definition : definitions) {
        const std::int32_t zoneId = definition->zoneId;
        SCOPED_TRACE("zone " + std::to_string(zoneId));
        const bool workerZone =
            dynamic_cast<const WorkerZone::DataObjects::WorkerZoneDefinition*>(definition) != nullptr;
        const Zone::DataObjects::ShowZoneGameModeArgs args(zoneId);
        modes->SwitchTo(workerZone ? "workerzone" : "basezone", &args);
        // Long enough for the field resources to be laid out and faded in.
        world->StepSeconds(3, kFrame);
        auto* mode = dynamic_cast<Zone::Components::ZoneGameMode*>(modes->FindActiveGameMode());
        ASSERT_NE(mode, nullptr);
        Zone::Components::ZoneComponent* zone = mode->zoneComponent();
        ASSERT_NE(zone, nullptr);
        Zone::Components::ZoneCameraComponent* camera = mode->zoneCamera();
        ASSERT_NE(camera, nullptr);
        const Engine::Camera* view = Engine::Camera::main(*world);
        ASSERT_NE(view, nullptr);
        EXPECT_GT(view->orthographicSize, 0);

        std::vector<Engine::Ref<UI::Components::InteractableComponent>> targets;
        for (auto* tap : zone->gameObject().GetComponentsInChildren<UI::Components::InteractableComponent>())
            targets.emplace_back(tap);
        EXPECT_FALSE(targets.empty());
        // Field resources lie within their spawn point's radius: all of it on the map, or the camera could
        // never bring a pickup on screen.
        const Engine::Rect bounds = zone->GetBounds();
        for (const auto* point :
             zone->gameObject().GetComponentsInChildren<WorkerZone::Components::SpawnPointComponent>()) {
            const Engine::Vec2 p = point->position();
            EXPECT_TRUE(p.x - point->radius >= bounds.x && p.x + point->radius <= bounds.x + bounds.width &&
                        p.y - point->radius >= bounds.y && p.y + point->radius <= bounds.y + bounds.height)
                << point->gameObject().Path() << " reaches off the map";
        }
        if (workerZone) {
            EXPECT_FALSE(zone->gameObject()
                             .GetComponentsInChildren<WorkerZone::Components::ResourceComponent>()
                             .empty())
                << "no field resource lies on the map";
        }
        // Pickups may lie on one another (they gather near those already there): a finger then collects the
        // one on top first, and the one below at the next tap.
        std::set<const void*> collectedOnTop;
        for (const auto& ref : targets) {
            UI::Components::InteractableComponent* tap = ref.Get();
            if (tap == nullptr) {
                EXPECT_TRUE(collectedOnTop.count(&ref)) << "a target vanished";
                continue;
            }
            Engine::GameObject& object = tap->gameObject();
            SCOPED_TRACE(object.Path());
            // The object's own handler listens; then the test does too.
            EXPECT_GE(tap->onInteraction.Count(), 1u) << "nothing handles the tap";
            int interactions = 0;
            const Engine::Subscription listening = tap->onInteraction.Add([&] { ++interactions; });

            bool arrived = false;
            camera->MoveTo(camera->ClampPositionToArea(object.transform().position().xy()),
                           [&] { arrived = true; });
            for (int frame = 0; frame < 200 && !arrived; ++frame) world->Step(kFrame);
            EXPECT_TRUE(arrived) << "the camera never arrived";
            const Engine::Vec3 at = view->WorldToScreenPoint(object.transform().position());
            const Engine::Vec2 point{at.x, at.y};
            ASSERT_TRUE(Engine::Screen::Of(*world).rect().Contains(point))
                << "off screen at " << point.x << ", " << point.y;

            auto* pickup = object.GetComponent<WorkerZone::Components::ResourceComponent>();
            if (pickup != nullptr) {
                const Engine::SpriteRenderer* sprite = pickup->spriteRenderer.Get();
                ASSERT_NE(sprite, nullptr);
                EXPECT_NEAR(sprite->color.a, 1, 1e-6) << "the pickup has not faded in";
            }
            for (int attempt = 0; attempt < 8; ++attempt) {
                Engine::GameObject* receiver = world->System<Engine::PointerDispatcher>().ReceiverAt(point);
                auto* hitPickup = receiver != nullptr
                                      ? receiver->GetComponent<WorkerZone::Components::ResourceComponent>()
                                      : nullptr;
                if (receiver != &object && (pickup == nullptr || hitPickup == nullptr)) {
                    ADD_FAILURE() << "the finger lands on "
                                  << (receiver != nullptr ? receiver->Path() : "nothing");
                    break;
                }
                const std::int32_t resourceId = hitPickup != nullptr ? hitPickup->resourceId : 0;
                for (const auto& other : targets)
                    if (other.Get() != nullptr && &other.Get()->gameObject() == receiver &&
                        receiver != &object)
                        collectedOnTop.insert(&other);
                Tap(*world, point);
                if (hitPickup != nullptr) {
                    ++pickupsTapped;
                    EXPECT_EQ(fieldResources->FindResourceData(zoneId, resourceId), nullptr)
                        << "not collected";
                }
                if (receiver == &object)
                    break;
            }
            EXPECT_EQ(interactions, 1);
            if (UI::Components::InteractableComponent* still = ref.Get())
                still->onInteraction.RemoveOwner(this);
            if (pickup != nullptr) {
                EXPECT_EQ(ref.Get(), nullptr) << "the pickup is still on the map";
            }
            // What the tap opened closes again, so the next tap reaches the map.
            // A popup plays its way out first: a camera that need not move would tap it while it goes.
            popups->HideAll();
            for (int frame = 0; frame < 100 && popups->IsAnyPopupVisible(); ++frame) world->Step(kFrame);
        }
    }
    EXPECT_GE(pickupsTapped, 3u);
}

// Zone 2's displays over its buildings: each generator's and storage's HUD stands on it, shows the level and
// what it holds while unlocked and the padlock while locked, follows production and an unlock, and lets a
// finger on it through to the generator below.
TEST_F(ShippedContent, ZoneTwosBuildingDisplaysFollowTheBuildingsAndLetTapsThrough) {
    Engine::Random::Shared().Seed(7);
    LoadMain();
    auto* generators = ServiceContainer::Get<WorkerZone::Managers::GeneratorManager>();
    auto* currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    ASSERT_NE(generators, nullptr);
    ASSERT_NE(currencies, nullptr);
    const Zone::DataObjects::ShowZoneGameModeArgs args(2);
    modes->SwitchTo("workerzone", &args);
    world->StepSeconds(1, kFrame);
    auto* mode = dynamic_cast<Zone::Components::ZoneGameMode*>(modes->FindActiveGameMode());
    ASSERT_NE(mode, nullptr);
    Engine::GameObject& zone = mode->zoneComponent()->gameObject();

    using UI::Components::BuildingHUD;
    // The HUD's state as the player reads it: which group shows, the level and the amount.
    struct Shown {
        bool unlocked, locked;
        std::string level, amount;
    };
    const auto shown = [](const BuildingHUD& hud) {
        return Shown{hud.rectTransformUnlocked.Get()->activeInHierarchy(),
                     hud.rectTransformLocked.Get()->activeInHierarchy(), hud.textLevel.Get()->text,
                     hud.textCurrencyAmount.Get()->text};
    };
    const auto wired = [](const BuildingHUD* hud, const Engine::GameObject& building) {
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->gameObject().parent(), &building);
        ASSERT_NE(hud->rectTransformUnlocked.Get(), nullptr);
        ASSERT_NE(hud->rectTransformLocked.Get(), nullptr);
        ASSERT_NE(hud->textLevel.Get(), nullptr);
        ASSERT_NE(hud->textCurrencyAmount.Get(), nullptr);
        EXPECT_EQ(hud->imageCurrencyIcon.Get()->sprite.name, "icon_honey_0");
    };

    WorkerZone::Components::GeneratorComponent* open = nullptr;
    WorkerZone::Components::GeneratorComponent* closed = nullptr;
    for (auto* g : zone.GetComponentsInChildren<WorkerZone::Components::GeneratorComponent>()) {
        SCOPED_TRACE(g->gameObject().Path());
        BuildingHUD* hud = g->buildingHUD.Get();
        wired(hud, g->gameObject());
        if (HasFatalFailure())
            return;
        const Shown now = shown(*hud);
        const auto* data = generators->GetGeneratorDataById(g->generatorId);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(now.unlocked, data->level > 0);
        EXPECT_EQ(now.locked, data->level == 0);
        EXPECT_EQ(now.level, std::to_string(data->level));
        (data->level > 0 ? open : closed) = g;
    }
    for (auto* s : zone.GetComponentsInChildren<WorkerZone::Components::StorageComponent>()) {
        SCOPED_TRACE(s->gameObject().Path());
        wired(s->buildingHUD.Get(), s->gameObject());
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(shown(*s->buildingHUD.Get()).locked) << "storages start locked";
    }
    ASSERT_NE(open, nullptr);
    ASSERT_NE(closed, nullptr);

    // Production: emptied, the generator's next tick shows what it made.
    auto* made = generators->GetGeneratorDataById(open->generatorId);
    made->amount = 0;
    world->StepSeconds(1.2f, kFrame);
    EXPECT_GT(made->amount, 0);
    EXPECT_EQ(shown(*open->buildingHUD.Get()).amount, Common::Classes::Numbers::ToNiceNumber(made->amount));
    EXPECT_NE(shown(*open->buildingHUD.Get()).amount, "0");

    // An unlock turns the padlock into the level and the amount at once.
    currencies->Credit(1, 1e6);
    generators->UnlockGenerator(closed->generatorId);
    const Shown unlocked = shown(*closed->buildingHUD.Get());
    EXPECT_TRUE(unlocked.unlocked);
    EXPECT_FALSE(unlocked.locked);
    EXPECT_EQ(unlocked.level, "1");

    // A finger on the lower edge of the HUD, where it overlaps the generator's collider, reaches the
    // generator: with the HUD's pictures taking taps the same point would land on the HUD.
    Zone::Components::ZoneCameraComponent* camera = mode->zoneCamera();
    bool arrived = false;
    camera->MoveTo(camera->ClampPositionToArea(open->gameObject().transform().position().xy()),
                   [&] { arrived = true; });
    for (int frame = 0; frame < 200 && !arrived; ++frame) world->Step(kFrame);
    ASSERT_TRUE(arrived);
    const Engine::Camera* view = Engine::Camera::main(*world);
    const Engine::Vec3 onEdge = open->gameObject().transform().position() + Engine::Vec3{0, 1.47f, 0};
    const Engine::Vec3 at = view->WorldToScreenPoint(onEdge);
    const Engine::Vec2 point{at.x, at.y};
    auto& pointer = world->System<Engine::PointerDispatcher>();
    EXPECT_EQ(pointer.RaycastUI(point), nullptr);
    EXPECT_EQ(pointer.ReceiverAt(point), &open->gameObject());
    std::vector<Engine::Image*> pictures =
        open->buildingHUD.Get()->gameObject().GetComponentsInChildren<Engine::Image>();
    ASSERT_FALSE(pictures.empty());
    for (Engine::Image* picture : pictures) picture->raycastTarget = true;
    const Engine::GameObject* onHud = pointer.RaycastUI(point);
    EXPECT_TRUE(onHud != nullptr && onHud->Path().find("/HUD/") != std::string::npos)
        << "the point is not over the HUD";
    for (Engine::Image* picture : pictures) picture->raycastTarget = false;
    auto* tap = open->interactable.Get();
    ASSERT_NE(tap, nullptr);
    int interactions = 0;
    const Engine::Subscription listening = tap->onInteraction.Add([&] { ++interactions; });
    Tap(*world, point);
    EXPECT_EQ(interactions, 1);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "")) << "the zone's content has errors";
}

// The display over each building of a worker zone shows the icon of the currency its zone makes: the game
// sets its level and amount, not its icon, so a zone bound to another currency's display would show the wrong
// one.
TEST_F(ShippedContent, EveryBuildingDisplayShowsItsZonesCurrency) {
    LoadMain();
    auto* zoneManager = ServiceContainer::Get<Zone::Managers::ZoneManager>();
    auto* currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    ASSERT_NE(zoneManager, nullptr);
    ASSERT_NE(currencies, nullptr);
    std::size_t displays = 0;
    Engine::World scratch;
    for (const auto* definition : zoneManager->zoneDefinitions.Get()->All()) {
        const auto* zone = dynamic_cast<const WorkerZone::DataObjects::WorkerZoneDefinition*>(definition);
        if (zone == nullptr)
            continue;
        SCOPED_TRACE("zone " + std::to_string(zone->zoneId));
        const auto* currency = currencies->FindCurrencyDefinition(zone->currencyId);
        ASSERT_NE(currency, nullptr);
        ASSERT_NE(zone->zonePrefab.Get(), nullptr);
        Engine::ContentReport report;
        auto built = Engine::BuildDetached(scratch, *zone->zonePrefab.Get(), report);
        std::vector<const UI::Components::BuildingHUD*> huds;
        for (const auto* g : built->GetComponentsInChildren<WorkerZone::Components::GeneratorComponent>(true))
            huds.push_back(g->buildingHUD.Get());
        for (const auto* s : built->GetComponentsInChildren<WorkerZone::Components::StorageComponent>(true))
            huds.push_back(s->buildingHUD.Get());
        EXPECT_FALSE(huds.empty());
        for (const auto* hud : huds) {
            ASSERT_NE(hud, nullptr);
            ASSERT_NE(hud->imageCurrencyIcon.Get(), nullptr) << hud->gameObject().Path();
            EXPECT_EQ(hud->imageCurrencyIcon.Get()->sprite.name, currency->icon.name)
                << hud->gameObject().Path();
            ++displays;
        }
    }
    EXPECT_GE(displays, 18u);
}

// The popups and screens that the code opens by id: each has its template, apart from the named ones still
// to be built.
TEST_F(ShippedContent, EveryPopupAndScreenTheCodeOpensHasATemplate) {
    LoadMain();
    auto* popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    auto* screens = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
    ASSERT_NE(popups, nullptr);
    ASSERT_NE(screens, nullptr);
    // `screens->Show("id"`, `popups->Show("id"`, `ShowPopup("id"`: a receiver named after screens shows a
    // screen, anything else a popup.
    const std::regex show(R"re((\w+)\s*(?:->|\.)\s*Show\(\s*"([A-Za-z0-9_.]+)")re");
    const std::regex showPopup(R"re(ShowPopup\(\s*"([A-Za-z0-9_.]+)")re");
    std::map<std::string, std::string> popupIds;  // id -> a file that opens it
    std::map<std::string, std::string> screenIds;
    for (const fs::path& file : ShippedSources()) {
        const std::string text = ReadFile(file);
        for (std::sregex_iterator it(text.begin(), text.end(), show), end; it != end; ++it) {
            std::string receiver = (*it)[1];
            std::transform(receiver.begin(), receiver.end(), receiver.begin(), ::tolower);
            (receiver.find("screen") != std::string::npos ? screenIds : popupIds)[(*it)[2]] = file.string();
        }
        for (std::sregex_iterator it(text.begin(), text.end(), showPopup), end; it != end; ++it)
            popupIds[(*it)[1]] = file.string();
    }
    EXPECT_TRUE(popupIds.count("unlock_zone"));
    EXPECT_TRUE(screenIds.count("workerzone_screen"));
    // Each id the code opens has its template unless it is listed as still to build; a listed id is one the
    // code opens and that has no template yet.
    const auto check = [](const char* kind, const std::map<std::string, std::string>& opened,
                          const std::set<std::string>& stillToBuild, const auto& findPrefab) {
        for (const auto& [id, file] : opened) {
            const bool exists = findPrefab(id) != nullptr;
            if (stillToBuild.count(id)) {
                EXPECT_FALSE(exists) << kind << " \"" << id
                                     << "\" has its template now: take it off the list";
            } else {
                EXPECT_TRUE(exists) << kind << " \"" << id << "\" opened in " << file << " has no template";
            }
        }
        for (const std::string& id : stillToBuild) EXPECT_TRUE(opened.count(id)) << kind << " " << id;
    };
    check("popup", popupIds, kPopupsStillToBuild,
          [&](const std::string& id) { return popups->FindPrefab(id); });
    check("screen", screenIds, kScreensStillToBuild,
          [&](const std::string& id) { return screens->FindPrefab(id); });
}

// Collects the string members of a JSON document whose name satisfies `isKey`.
void CollectKeys(const Engine::Json& j, const std::function<bool(const std::string&)>& isKey,
                 std::set<std::string>& keys) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.value().is_string() && isKey(it.key()))
                keys.insert(it.value().get<std::string>());
            else
                CollectKeys(it.value(), isKey, keys);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectKeys(e, isKey, keys);
    }
}

// Every text key of the content (the names of definitions, the keys of the components of every built
// template) and every key the code asks for by its literal text has its English text.
TEST_F(ShippedContent, EveryTextKeyHasItsEnglishText) {
    LoadMain();
    auto* loca = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    ASSERT_NE(loca, nullptr);
    constexpr int kEnglish = 10;
    ASSERT_EQ(loca->Language(), kEnglish);

    std::map<std::string, std::string> keys;  // key -> where it is used
    // A definition's "name" is the text key of what it names.
    for (const std::string& name : AssetNames("definitions")) {
        if (name.rfind("loca/", 0) == 0)
            continue;
        const fs::path file = ContentDir() / "definitions" / (name + ".json");
        std::set<std::string> found;
        CollectKeys(
            Engine::Json::parse(ReadFile(file)), [](const std::string& k) { return k == "name"; }, found);
        for (const std::string& key : found) keys.emplace(key, file.string());
    }
    // A component's "locaKey..." fields and a tutorial speech line's speaker and note, as they stand in every
    // built template (an included widget's empty key is filled in where it is included).
    Engine::World scratch;
    for (const std::string& name : AssetNames("templates")) {
        const Engine::Template* t = Engine::Assets::GetTemplate(name);
        ASSERT_NE(t, nullptr) << name;
        Engine::ContentReport report;
        auto built = Engine::BuildDetached(scratch, *t, report);
        ForEachComponent(*built, [&](const Engine::GameObject& o, const Engine::Component& c) {
            std::set<std::string> found;
            CollectKeys(
                Engine::ComponentRegistry::Fields(c),
                [](const std::string& k) {
                    return k.rfind("locaKey", 0) == 0 || k == "locaCharacter" || k == "locaNote";
                },
                found);
            for (const std::string& key : found)
                if (!key.empty())
                    keys.emplace(key, t->file() + " at " + o.Path());
        });
    }
    // The keys the code asks for by their text.
    const std::regex getLoca(R"re(GetLoca\(\s*"([^"]+)")re");
    for (const fs::path& file : ShippedSources()) {
        const std::string text = ReadFile(file);
        for (std::sregex_iterator it(text.begin(), text.end(), getLoca), end; it != end; ++it)
            keys.emplace((*it)[1], file.string());
    }
    EXPECT_GT(keys.size(), 30u);
    for (const auto& [key, where] : keys)
        EXPECT_NE(loca->FindLoca(key, kEnglish), nullptr)
            << "\"" << key << "\" (" << where << ") has no English text";
}

// The unlock-zone popup of a zone with two prices lays its two rows out one under the other, inside the
// panel, and a finger reaches the unlock button.
TEST_F(ShippedContent, TheUnlockZonePopupLaysItsRowsApart) {
    LoadMain();
    auto* popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    ASSERT_NE(popups, nullptr);
    const WorldMap::UI::Popups::UnlockZone::ShowUnlockZonePopupArgs args(4);
    popups->Show("unlock_zone", &args);
    world->StepSeconds(1, kFrame);
    auto* popup = world->FindObjectOfType<WorldMap::UI::Popups::UnlockZone::UnlockZonePopup>();
    ASSERT_NE(popup, nullptr);
    Engine::GameObject* panel = popup->resourcePanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->children().size(), 2u);
    const Engine::Rect panelRect = panel->GetComponent<Engine::RectTransform>()->screenRect();
    std::vector<Engine::Rect> rows;
    for (const auto& child : panel->children())
        rows.push_back(child->GetComponent<Engine::RectTransform>()->screenRect());
    for (const Engine::Rect& row : rows) {
        EXPECT_GE(row.x, panelRect.x - 0.5f);
        EXPECT_LE(row.x + row.width, panelRect.x + panelRect.width + 0.5f);
        EXPECT_GE(row.y, panelRect.y - 0.5f);
        EXPECT_LE(row.y + row.height, panelRect.y + panelRect.height + 0.5f);
    }
    // The first row on top, the second below it, not overlapping.
    EXPECT_GE(rows[0].y, rows[1].y + rows[1].height);
}

}  // namespace
}  // namespace Modules::Game
