/*
 * Exercises the container and its collections with stub services built from temporary JSON
 * templates. The fixture writes two collections and a container template; instantiating that
 * template wakes the container, which builds the services in turn. The stubs note their Awake
 * calls in one shared list, which shows the build order, and the container's search counter shows
 * which lookups came from the cache.
 */
#include "framework/services/ServiceContainer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/testing/TempContent.h"

namespace Modules::Framework::Services {
namespace {

// Names in the order the stubs woke. The list is static, so it outlives a single test and SetUp
// has to empty it.
std::vector<std::string>& Woken() {
    static std::vector<std::string> woken;
    return woken;
}

class SaveStoreStub : public ServiceBehaviour {
public:
    void Awake() override { Woken().push_back("store"); }
};
APIARY_REGISTER_COMPONENT(SaveStoreStub);

// Resolves the store in its own Awake, as every manager that reads saved state does.
class ReaderService : public ServiceBehaviour {
public:
    // What the lookup answered during Awake, kept so that a test can compare it with the store
    // that was built.
    SaveStoreStub* store = nullptr;
    void Awake() override {
        store = ServiceContainer::Get<SaveStoreStub>();
        Woken().push_back("reader");
    }
};
APIARY_REGISTER_COMPONENT(ReaderService);

// A base and a derived service, for lookups by either type. Only the derived one is registered, as
// templates name just that one.
class AnalyticsBase : public ServiceBehaviour {};
class LocalAnalytics : public AnalyticsBase {};
APIARY_REGISTER_COMPONENT(LocalAnalytics);

// In no template, so every lookup of this type is a miss.
class Missing : public ServiceBehaviour {};

class ServiceContainerTest : public ::testing::Test {
protected:
    // The authored orders are store 1, analytics 3 and reader 5, which the sorting test relies on.
    // The store's collection is listed before the reader's, so the reader finds it in its Awake.
    void SetUp() override {
        Woken().clear();
        content.Write("templates/store.json",
                      R"({ "name": "Store", "components": [ { "type": "SaveStoreStub", "order": 1 } ] })");
        content.Write("templates/reader.json",
                      R"({ "name": "Reader", "components": [ { "type": "ReaderService", "order": 5 } ] })");
        content.Write(
            "templates/analytics.json",
            R"({ "name": "Analytics", "components": [ { "type": "LocalAnalytics", "order": 3 } ] })");
        content.Write("definitions/core_services.json", R"({ "services": ["store", "analytics"] })");
        content.Write("definitions/game_services.json", R"({ "services": ["reader"] })");
        content.Write("templates/container.json",
                      R"({ "name": "Services", "components": [ { "type": "ServiceContainer",
                           "serviceCollections": ["core_services", "game_services"] } ] })");
    }
    // Declared before the world, so it is destroyed after it and the content outlasts the objects
    // built from it.
    Engine::Testing::TempContent content;
    Engine::World world;
};

TEST_F(ServiceContainerTest, BuildsCollectionsInOrderEachServiceAwakeBeforeTheNext) {
    EXPECT_EQ(ServiceContainer::Get<SaveStoreStub>(), nullptr);  // no container yet, and no warning
    Engine::LogCapture log;
    EXPECT_TRUE(log.Entries().empty());

    Engine::GameObject* root = Engine::Instantiate(world, "container");
    ASSERT_NE(root, nullptr);
    // Three services are built but only two names appear, because the analytics stub records
    // nothing.
    EXPECT_EQ(Woken(), (std::vector<std::string>{"store", "reader"}));
    ASSERT_EQ(root->children().size(), 3u);
    EXPECT_EQ(root->children()[0]->name(), "Store");
    EXPECT_EQ(root->children()[1]->name(), "Analytics");
    EXPECT_EQ(root->children()[2]->name(), "Reader");

    auto* reader = root->children()[2]->GetComponent<ReaderService>();
    ASSERT_NE(reader, nullptr);
    // The reader was handed the very store built before it, which shows that the container already
    // answers while it is still building.
    EXPECT_EQ(reader->store, root->children()[0]->GetComponent<SaveStoreStub>());
    EXPECT_EQ(ServiceContainer::instance(), root->GetComponent<ServiceContainer>());
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

TEST_F(ServiceContainerTest, LookupsAreCachedPerRequestedTypeAndMissesWarnEveryTime) {
    Engine::Instantiate(world, "container");
    ServiceContainer* container = ServiceContainer::instance();
    ASSERT_NE(container, nullptr);
    // Building has already cost one search, made by the reader for the store, so the checks below
    // count from here.
    const int before = container->searches();

    SaveStoreStub* first = ServiceContainer::Get<SaveStoreStub>();
    EXPECT_EQ(ServiceContainer::Get<SaveStoreStub>(), first);  // the store was cached by the reader already
    EXPECT_EQ(container->searches(), before);

    // By base type: the derived service answers, cached under the base; the derived type is its own entry.
    AnalyticsBase* base = ServiceContainer::Get<AnalyticsBase>();
    ASSERT_NE(base, nullptr);
    EXPECT_NE(dynamic_cast<LocalAnalytics*>(base), nullptr);
    EXPECT_EQ(container->searches(), before + 1);
    EXPECT_EQ(ServiceContainer::Get<LocalAnalytics>(), base);
    // The same object is found again, but under a second key, so it takes a second search.
    EXPECT_EQ(container->searches(), before + 2);
    ServiceContainer::Get<AnalyticsBase>();
    ServiceContainer::Get<LocalAnalytics>();
    EXPECT_EQ(container->searches(), before + 2);

    Engine::LogCapture log;
    EXPECT_EQ(ServiceContainer::Get<Missing>(), nullptr);
    EXPECT_EQ(ServiceContainer::Get<Missing>(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Service not found: Missing"), 2);
    // Each of the two misses searched the scene: two searches for the analytics types plus two for
    // the missing type make four.
    EXPECT_EQ(container->searches(), before + 4);
}

TEST_F(ServiceContainerTest, InactiveServicesAreNotFoundAndAGoneContainerAnswersNothing) {
    Engine::GameObject* root = Engine::Instantiate(world, "container");
    // Switched off before anyone has looked it up. A cached hit would still be answered, since the
    // cache does not check whether the object is active.
    root->children()[1]->SetActive(false);
    Engine::LogCapture log;
    EXPECT_EQ(ServiceContainer::Get<LocalAnalytics>(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Service not found: LocalAnalytics"), 1);
    // The miss above left no cache entry, so this lookup searches again and finds the service.
    root->children()[1]->SetActive(true);
    EXPECT_NE(ServiceContainer::Get<LocalAnalytics>(), nullptr);

    world.Destroy(*root);
    // The container's handle is checked only after destroyed objects are flushed, when it has to
    // read null.
    world.FlushDestroyed();
    EXPECT_EQ(ServiceContainer::instance(), nullptr);
    EXPECT_EQ(ServiceContainer::Get<SaveStoreStub>(), nullptr);
}

TEST_F(ServiceContainerTest, CollectionSortsByOrderAndFindsByType) {
    ServiceCollection collection;
    // Added as 5, 1, 3, so that sorting has to move entries to reach 1, 3, 5.
    collection.Add(Engine::AssetRef<Engine::Template>("reader"));
    collection.Add(Engine::AssetRef<Engine::Template>("store"));
    collection.Add(Engine::AssetRef<Engine::Template>("analytics"));
    collection.Sort();
    std::vector<std::string> names;
    for (const auto& t : collection) names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"store", "analytics", "reader"}));

    // Asked for by the base type, the template that carries the derived component matches.
    EXPECT_EQ(collection.FindByType<AnalyticsBase>(), Engine::Assets::GetTemplate("analytics"));
    EXPECT_EQ(collection.FindByType<Missing>(), nullptr);
    collection.Clear();
    EXPECT_EQ(collection.begin(), collection.end());
}

}  // namespace
}  // namespace Modules::Framework::Services
