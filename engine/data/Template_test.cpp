/*
 * Exercises templates from JSON text to living objects: each test writes small content files, then
 * loads, reads or instantiates them by asset name. Probe components append their lifecycle calls
 * to one shared trace, so a test can compare the exact order of calls, or show with an empty trace
 * that nothing was woken. Faulty content is judged by the messages a LogCapture collects and by
 * what remains usable in the built objects.
 */
#include "engine/data/Template.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/testing/TempContent.h"

namespace Engine {
namespace {

// One list for all probes, created on first use. It outlives a single test, which is why the
// fixture clears it in SetUp.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Records its lifecycle calls, and what its reference pointed at when it woke.
class Probe : public Component {
public:
    std::string tag;
    int count = 1;
    ObjectRef<GameObject> friendObject;
    AssetRef<Template> other;
    // Stored during Awake because a look at the reference after Instantiate could not tell whether
    // it was bound in time.
    std::string friendAtAwake;

    template <class V>
    void Visit(V& v) {
        v("tag", tag);
        v("count", count);
        // `friend` is a C++ keyword, so the member has another name than its JSON field.
        v("friend", friendObject);
        v("other", other);
    }
    void Awake() override {
        friendAtAwake = friendObject ? friendObject->name() : "";
        Trace().push_back("awake " + tag);
    }
    void OnEnable() override { Trace().push_back("enable " + tag); }
    void Start() override { Trace().push_back("start " + tag); }
    void Update() override { Trace().push_back("update " + tag); }
};
APIARY_REGISTER_COMPONENT(Probe);

// Has no fields and is no Probe: it stands first in a list to show that a search by type passes
// over it.
class Marker : public Component {};
APIARY_REGISTER_COMPONENT(Marker);
// Inherits Visit and the fields but is registered under its own name, so it can be found as a
// Probe and still be told apart.
class LoudProbe : public Probe {};
APIARY_REGISTER_COMPONENT(LoudProbe);

// Members are destroyed in reverse order, so the World and its objects go before the temporary
// content does.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override { Trace().clear(); }
    Testing::TempContent content;
    World world;
};

// The root refers down to a grandchild and B1 refers up and across to A, so neither could be bound
// at the moment its own object was created. B carries no Probe and leaves no line in the trace;
// Hidden has one but is inactive.
TEST_F(TemplateTest, InstantiateBuildsTheTreeThenWakesActiveObjectsInHierarchyOrder) {
    content.Write("templates/hive.json", R"({
      "components": [ { "type": "Probe", "tag": "root", "friend": "B/B1" } ],
      "children": [
        { "name": "A", "components": [ { "type": "Probe", "tag": "A" } ],
          "children": [ { "name": "A1", "components": [ { "type": "Probe", "tag": "A1" } ] } ] },
        { "name": "Hidden", "active": false, "components": [ { "type": "Probe", "tag": "hidden" } ] },
        { "name": "B", "position": [1, 2], "children": [
          { "name": "B1", "components": [ { "type": "Probe", "tag": "B1", "friend": "../../A" } ] } ] }
      ]
    })");
    GameObject* hive = Instantiate(world, "hive");
    ASSERT_NE(hive, nullptr);
    // Everything woke before Instantiate returned; references were already resolved; nothing started yet.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"awake root", "enable root", "awake A", "enable A",
                                                 "awake A1", "enable A1", "awake B1", "enable B1"}));
    EXPECT_EQ(hive->GetComponent<Probe>()->friendAtAwake, "B1");
    // "../../A" starts at B1: the first step up reaches B, the second the root, and A is the
    // root's child.
    EXPECT_EQ(hive->Find("B/B1")->GetComponent<Probe>()->friendAtAwake, "A");
    // The file gives two numbers; z is filled in as 0.
    EXPECT_EQ(hive->Find("B")->transform().localPosition(), (Vec3{1, 2, 0}));

    Trace().clear();
    world.Step(0.1f);
    // Four active probes each start and update, which makes eight lines. The assertion also guards
    // the indexing below.
    ASSERT_GE(Trace().size(), 8u);
    // rfind with position 0 can match only at the beginning, so this is a test for the prefix.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Trace()[i].rfind("start ", 0), 0u) << Trace()[i];  // starts first
    for (const auto& line : Trace()) EXPECT_EQ(line.find("hidden"), std::string::npos) << line;

    // The inactive object wakes on its first activation.
    Trace().clear();
    // Awake was held back while the object was inactive, not skipped: it runs now, ahead of
    // OnEnable.
    hive->Find("Hidden")->SetActive(true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"awake hidden", "enable hidden"}));
}

// Queen overrides one field of the included Probe and Drone none. Drone's "other" sits on the node
// and not in a component, so it is a note without effect, although Probe has a field of that name.
TEST_F(TemplateTest, IncludedTemplatesMergeFieldsAndCanBeReadWithoutBuilding) {
    content.Write("templates/bee.json", R"({
      "components": [ { "type": "Probe", "tag": "bee", "count": 3 } ],
      "children": [ { "name": "Wing" } ]
    })");
    content.Write("templates/zone.json", R"({
      "children": [
        { "name": "Queen", "template": "bee", "components": [ { "type": "Probe", "tag": "queen" } ] },
        { "name": "Drone", "template": "bee", "other": "ignored note", "position": [5, 0] }
      ]
    })");
    const Template* zone = Assets::GetTemplate("zone");
    ASSERT_NE(zone, nullptr);
    ContentReport report;
    auto probes = zone->ReadComponents<Probe>(report);
    EXPECT_TRUE(report.Ok()) << report.ToString();
    ASSERT_EQ(probes.size(), 2u);
    // Results come in hierarchy order, with paths that leave out the root's name.
    EXPECT_EQ(probes[0].first, "Queen");
    EXPECT_EQ(probes[0].second->tag, "queen");
    EXPECT_EQ(probes[0].second->count, 3);  // kept from the included template
    EXPECT_EQ(probes[1].first, "Drone");
    EXPECT_EQ(probes[1].second->tag, "bee");
    // The instances belong to no object, so no lifecycle step has touched them.
    EXPECT_FALSE(probes[0].second->awake());
    EXPECT_TRUE(world.roots().empty());  // reading built nothing
    EXPECT_TRUE(Trace().empty());

    GameObject* built = Instantiate(world, *zone);
    // Wing is written only in the bee template and arrives with the copy of its children.
    EXPECT_NE(built->Find("Queen/Wing"), nullptr);
    EXPECT_EQ(built->Find("Drone")->transform().localPosition().x, 5);
}

// In popup the search has to pass over Marker and accept LoudProbe for the base type asked for.
// The only Probe in plain sits on a child.
TEST_F(TemplateTest, RootComponentsAreFoundByBaseTypeWithoutBuilding) {
    content.Write("templates/popup.json", R"({
      "components": [ { "type": "Marker" }, { "type": "LoudProbe", "tag": "loud" } ],
      "children": [ { "name": "Inner", "components": [ { "type": "Probe", "tag": "inner" } ] } ]
    })");
    content.Write("templates/plain.json", R"({ "children": [ { "components": [ { "type": "Probe" } ] } ] })");
    ContentReport report;
    auto probe = Assets::GetTemplate("popup")->ReadRootComponent<Probe>(report);
    ASSERT_NE(probe, nullptr);
    // The registry created the instance, so it is a complete LoudProbe behind a Probe pointer, not
    // a Probe filled with its fields.
    EXPECT_NE(dynamic_cast<LoudProbe*>(probe.get()), nullptr);
    EXPECT_EQ(probe->tag, "loud");
    EXPECT_EQ(Assets::GetTemplate("plain")->ReadRootComponent<Probe>(report),
              nullptr);  // only the root counts
    EXPECT_TRUE(Trace().empty());
}

TEST_F(TemplateTest, AssetReferencesResolveByName) {
    content.Write("templates/target.json", R"({ "name": "Target" })");
    content.Write("templates/holder.json", R"({ "components": [ { "type": "Probe", "other": "target" } ] })");
    GameObject* holder = Instantiate(world, "holder");
    const Template* other = holder->GetComponent<Probe>()->other.Get();
    ASSERT_NE(other, nullptr);
    // Same address, not merely equal content: the reference leads to the very template that Assets
    // hands out.
    EXPECT_EQ(other, Assets::GetTemplate("target"));

    // A name that finds nothing is reported with the file, object and field that gave it.
    content.Write("templates/lost.json", R"({ "children": [ { "name": "Gen",
        "components": [ { "type": "Probe", "other": "clover" } ] } ] })");
    LogCapture log;
    // The root has no "name" and takes the asset's, which is why the expected message says
    // "lost/Gen".
    GameObject* lost = Instantiate(world, "lost");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->Find("Gen")->GetComponent<Probe>()->other.Get(), nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Asset not found: " + Content::File("templates", "clover", ".json") + " (named in " +
                             Content::File("templates", "lost", ".json") + " at lost/Gen:Probe, field \"other\")"))
        << ::testing::PrintToString(log.Messages(LogLevel::Error));
}

// One object holds four faults that come up at different steps: the position and the unknown type
// while the template is read, the count when the Probe gets its fields, the friend when references
// are resolved.
TEST_F(TemplateTest, BrokenContentIsReportedWithFilePathAndFieldAndNeverCrashes) {
    content.Write("templates/broken.json", R"({
      "children": [
        { "name": "Gen", "position": "north",
          "components": [ { "type": "Probe", "count": "many", "friend": "../Nowhere" },
                          { "type": "NoSuchComponent" } ] }
      ]
    })");
    content.Write("templates/notjson.json", R"({ "children": [ )");
    content.Write("templates/escape.json",
                  R"({ "components": [ { "type": "Probe", "other": "../../etc/passwd" } ] })");

    LogCapture log;
    GameObject* broken = Instantiate(world, "broken");
    ASSERT_NE(broken, nullptr);
    const auto errors = log.Messages(LogLevel::Error);
    // Both fragments and the file name must occur in the same message; otherwise pieces of two
    // different errors could pass for one.
    const auto has = [&](const std::string& a, const std::string& b) {
        for (const auto& e : errors) {
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos &&
                e.find("broken.json") != std::string::npos)
                return true;
        }
        return false;
    };
    // No "broken/" before Gen: errors from reading the nodes use paths below the root.
    EXPECT_TRUE(has("at Gen, field \"position\"", "found string \"north\""))
        << ::testing::PrintToString(errors);
    EXPECT_TRUE(has("field \"components[1].type\"", "a registered component type"));
    EXPECT_TRUE(has("Gen:Probe, field \"count\"", "found string \"many\""));
    EXPECT_TRUE(has("field \"friend\"", "../Nowhere"));
    // What could be read still stands: the bad field kept its default, the object its other parts.
    auto* probe = broken->Find("Gen")->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // 1 is the initializer in Probe, left in place because "many" could not be read as a number.
    EXPECT_EQ(probe->count, 1);
    EXPECT_FALSE(probe->friendObject);

    // The same template built again does not repeat its report.
    log.Clear();
    // The faults are still there, but the template's `reported` flag was set by the first build.
    Instantiate(world, "broken");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());

    EXPECT_EQ(Instantiate(world, "notjson"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "notjson.json"));
    EXPECT_EQ(Instantiate(world, "missing"), nullptr);
    // An asset name may not leave the content folder.
    GameObject* escape = Instantiate(world, "escape");
    ASSERT_NE(escape, nullptr);
    EXPECT_EQ(escape->GetComponent<Probe>()->other.name, "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "an asset name"));
}

// Children nested so deep that building them would run out of stack are refused when the file is read.
TEST_F(TemplateTest, ChildrenNestedBeyondTheReadersDepthAreRefusedNotBuilt) {
    // Wraps an empty object in `depth` named ones, so nested(2) is three objects deep. Each
    // wrapper opens an object and an array: nested(100) has 201 brackets open at its deepest
    // point, below the 256 in the expected message, and nested(20000) has 40001.
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += R"({ "name": "N", "children": [ )";
        text += "{}";
        for (int i = 0; i < depth; ++i) text += " ] }";
        return text;
    };
    content.Write("templates/deep.json", nested(100));
    content.Write("templates/abyss.json", nested(20000));
    LogCapture log;
    GameObject* deep = Instantiate(world, "deep");
    ASSERT_NE(deep, nullptr);
    int levels = 0;
    // Follows the first child down to the empty innermost object and counts the steps, not the
    // objects: 101 objects make 100 steps.
    for (const GameObject* o = deep; !o->children().empty(); o = o->children().front().get()) ++levels;
    EXPECT_EQ(levels, 100);
    EXPECT_EQ(Instantiate(world, "abyss"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "abyss.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nest deeper than 256 levels"));
}

TEST_F(TemplateTest, SpritesKnowTheirSizeFromTheFileAlone) {
    // The 24-byte PNG signature and IHDR header are all that is read: 300 x 120 pixels.
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is given explicitly because the literal begins with zero bytes; taken as a C
    // string it would end at once and add nothing.
    png += std::string("\0\0\0\x0dIHDR", 8);
    png += std::string("\0\0\x01\x2c\0\0\0\x78", 8);
    png += std::string(5, '\0');
    content.Write("sprites/leaf.png", png);
    const Sprite* leaf = Assets::GetSprite("leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->width, 300);
    EXPECT_EQ(leaf->height, 120);
    EXPECT_EQ(Assets::GetSprite("absent"), nullptr);
}

}  // namespace
}  // namespace Engine
