// Reward particles over the game clock: bursts that fly to a balance display and credit as they land,
// the pools they come from, and the floating amounts over the map.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/testing/TempContent.h"
#include "engine/ui/Canvas.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/resources/managers/ResourceManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/ui/particles/CurrencyAmountParticleSystem.h"
#include "game/ui/particles/CurrencyParticle.h"
#include "game/ui/particles/CurrencyParticleSystem.h"
#include "game/ui/particles/ParticleFollow.h"
#include "game/ui/particles/ParticleNumber.h"
#include "game/ui/particles/ResourceParticleSystem.h"

namespace Modules::Game::UI::Particles {
namespace {

constexpr float kFrame = 0.01f;
constexpr std::int32_t kHoney = 1;
constexpr std::int32_t kNectar = 2;  // has a definition, no registered target
constexpr std::int32_t kPollen = 1;

// Honey and nectar, pollen, and particle templates whose flights take exactly their nominal times (the
// deviations are 0) unless a test asks for the authored defaults.
class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() {
        Engine::Sprite icon;
        icon.name = "honey_icon";
        icon.width = icon.height = 96;
        Engine::Assets::AddSprite(icon);
        Currency::DataObjects::CurrencyDefinitions currencyDefs;
        currencyDefs.items = {{kHoney, "Honey", Engine::AssetRef<Engine::Sprite>("honey_icon"), 0, -1},
                              {kNectar, "Nectar", {}, 0, -1}};
        Engine::Assets::SetDefinition("currencies", currencyDefs);
        Resources::DataObjects::ResourceDefinitions resourceDefs;
        resourceDefs.items = {{kPollen, "Pollen", {}, 0, 0}};
        Engine::Assets::SetDefinition("resources", resourceDefs);

        content.Write("templates/coin.json", R"({ "name": "Coin",
            "components": [ { "type": "SpriteRenderer" },
                            { "type": "CurrencyParticle", "spriteRenderer": ".",
                              "timeTargetDeviation": 0, "timeImpulseDeviation": 0 } ] })");
        content.Write("templates/jittery_coin.json", R"({ "name": "Coin",
            "components": [ { "type": "CurrencyParticle" } ] })");
        content.Write("templates/pollen.json", R"({ "name": "Pollen",
            "components": [ { "type": "ResourceParticle", "timeTargetDeviation": 0, "timeImpulseDeviation": 0 } ] })");
        content.Write("templates/amount.json", R"({ "name": "Amount",
            "components": [ { "type": "SpriteRenderer" },
                            { "type": "CurrencyAmountParticle", "spriteRenderer": ".", "textAmount": "Text",
                              "colorFadeFrom": {"r": 1, "g": 1, "b": 1, "a": 1},
                              "colorFadeTo": {"r": 1, "g": 0, "b": 0, "a": 0},
                              "fadeDuration": 2, "speed": 1.5 } ],
            "children": [ { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] })");
        content.Write("templates/follower.json", R"({ "name": "Follower",
            "components": [ { "type": "ParticleFollow" } ] })");

        currencies = &game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
            m.currencyDefinitions =
                Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("currencies");
        });
        resources = &game.AddService<Resources::Managers::ResourceManager>("Resources", [](auto& m) {
            m.resourceDefinitions =
                Engine::AssetRef<Resources::DataObjects::ResourceDefinitions>("resources");
        });
        Engine::Random::Shared().Seed(7);
    }

    template <class Pool>
    Pool& MakePool(const std::string& particleTemplate) {
        auto& pool = game.world.CreateObject("Pool").AddComponent<Pool>();
        pool.particleTemplate = Engine::AssetRef<Engine::Template>(particleTemplate);
        return pool;
    }

    double Now() const { return game.world.time().time; }

    // Steps until `seconds` of game time have passed, noting the balance each time a particle lands (goes
    // back to the pool).
    struct Landing {
        double time;
        double balance;
    };
    std::vector<Landing> Landings(const ParticleSystem& pool, float seconds,
                                  const std::function<double()>& balance) {
        std::vector<Landing> landings;
        std::size_t free = pool.availableCount();
        const double end = Now() + seconds;
        while (Now() < end - 1e-9) {
            game.world.Step(kFrame);
            for (; free < pool.availableCount(); ++free) landings.push_back({Now(), balance()});
        }
        return landings;
    }
    double Honey() const { return currencies->GetAmount(kHoney); }

    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
    Currency::Managers::CurrencyManager* currencies = nullptr;
    Resources::Managers::ResourceManager* resources = nullptr;
};

struct BurstCase {
    const char* name;
    bool circle;
    double amount;
    std::vector<double> balances;  // after each landing
};

class CurrencyBurst : public ParticleTest, public ::testing::WithParamInterface<BurstCase> {};

// Ten particles 0.1 s apart: all scatter for 0.8 s after 0.1 s, particle i waits i × 0.1 s, then flies 0.8 s,
// so they land at 1.7 s, 1.8 s ... 2.6 s after the burst, each with its share and none before.
TEST_P(CurrencyBurst, CreditsTheWholeRewardShareByShareAsTheParticlesLand) {
    const BurstCase& c = GetParam();
    auto& pool = MakePool<CurrencyParticleSystem>("coin");
    pool.AddCurrencyParticleTarget(kHoney, {300, 900});
    const double start = Now();
    if (c.circle)
        pool.SpawnCircle({100, 100}, 50, 10, 0.1f, {kHoney, c.amount});
    else
        pool.SpawnSwarm({100, 100}, 50, 10, 0.1f, {kHoney, c.amount});

    const auto landings = Landings(pool, 3, [this] { return Honey(); });
    ASSERT_EQ(landings.size(), 10u);
    for (std::size_t i = 0; i < landings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(landings[i].time - start, 1.7 + 0.1 * static_cast<double>(i), 1.5 * kFrame);
        EXPECT_DOUBLE_EQ(landings[i].balance, c.balances[i]);
    }
    EXPECT_DOUBLE_EQ(Honey(), c.amount);
    for (const auto* particle : game.world.FindObjectsOfType<CurrencyParticle>(true))
        EXPECT_EQ(particle->position(), (Engine::Vec2{300, 900}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyBurst,
    ::testing::Values(BurstCase{"CircleOf25", true, 25, {2.5, 5, 7.5, 10, 12.5, 15, 17.5, 20, 22.5, 25}},
                      // 2 a particle, and the 5 left over with the last
                      BurstCase{"SwarmOf25", false, 25, {2, 4, 6, 8, 10, 12, 14, 16, 18, 25}},
                      BurstCase{"SwarmOf7", false, 7, {0, 0, 0, 0, 0, 0, 0, 0, 0, 7}}),
    [](const ::testing::TestParamInfo<BurstCase>& info) { return info.param.name; });

// The tenth particle leaves its scatter point for the target 0.9 s after the first leaves its own: both
// scatter until 0.9 s, then the first flies at once and the tenth after 9 × 0.1 s, each for 0.8 s.
TEST_F(ParticleTest, EachParticleSetsOffForTheTargetOneDelayAfterThePreviousOne) {
    auto& pool = MakePool<CurrencyParticleSystem>("coin");
    pool.AddCurrencyParticleTarget(kHoney, {400, -300});
    pool.SpawnCircle({0, 0}, 50, 10, 0.1f, {kHoney, 10});
    ASSERT_EQ(pool.gameObject().children()[9]->name(), "particle_9");
    const auto* first = pool.gameObject().children()[0]->GetComponent<CurrencyParticle>();
    const auto* tenth = pool.gameObject().children()[9]->GetComponent<CurrencyParticle>();
    const auto at = [&](double seconds) {
        game.world.StepSeconds(static_cast<float>(seconds - Now()), kFrame);
    };
    // How far along the way from its scatter point to the target a particle is.
    const auto along = [](const CurrencyParticle& p, Engine::Vec2 from) {
        return Engine::Vec2::Distance(p.position(), from) / Engine::Vec2::Distance(p.target, from);
    };

    at(0.9);
    const Engine::Vec2 firstScattered = first->position();
    at(1.2);
    const float firstAlong = along(*first, firstScattered);
    at(1.8);
    const Engine::Vec2 tenthScattered = tenth->position();
    EXPECT_EQ(along(*tenth, tenthScattered), 0);
    at(2.1);
    EXPECT_GT(firstAlong, 0.1f);
    EXPECT_NEAR(along(*tenth, tenthScattered), firstAlong, 1e-3);
}

// With the authored deviations and no delay the particles land in a random order; whichever lands last
// brings the rest, and a currency without a registered target sends them to the origin.
TEST_F(ParticleTest, TheLastParticleToLandBringsTheRestWhateverTheOrder) {
    auto& pool = MakePool<CurrencyParticleSystem>("jittery_coin");
    pool.SpawnSwarm({500, 500}, 200, 10, 0, {kNectar, 25});
    const auto landings = Landings(pool, 2.5f, [this] { return currencies->GetAmount(kNectar); });
    ASSERT_EQ(landings.size(), 10u);
    for (std::size_t i = 0; i + 1 < landings.size(); ++i)
        EXPECT_DOUBLE_EQ(landings[i].balance, 2.0 * (i + 1));
    EXPECT_DOUBLE_EQ(landings.back().balance, 25);
    for (const auto* particle : game.world.FindObjectsOfType<CurrencyParticle>(true))
        EXPECT_EQ(particle->position(), (Engine::Vec2{0, 0}));
}

// Flights end with their pool: a pool destroyed with its particles in the air credits nothing more.
TEST_F(ParticleTest, APoolDestroyedMidFlightCreditsNothingMore) {
    auto& pool = MakePool<CurrencyParticleSystem>("coin");
    pool.SpawnSwarm({0, 0}, 10, 10, 0.1f, {kHoney, 25});
    game.world.StepSeconds(2.05f, kFrame);  // four have landed, at 1.7 s to 2.0 s
    EXPECT_DOUBLE_EQ(Honey(), 8);
    game.world.Destroy(pool.gameObject());
    game.world.StepSeconds(2, kFrame);
    EXPECT_DOUBLE_EQ(Honey(), 8);
}

TEST_F(ParticleTest, APoolReusesItsParticlesAndRecyclesOnlyItsOwn) {
    auto& pool = MakePool<CurrencyParticleSystem>("coin");
    pool.SpawnCircle({0, 0}, 10, 10, 0.1f, {kHoney, 10});
    EXPECT_EQ(pool.allocatedCount(), 10u);
    game.world.StepSeconds(3, kFrame);
    ASSERT_EQ(pool.availableCount(), 10u);
    const std::size_t objects = pool.gameObject().children().size();

    pool.SpawnCircle({0, 0}, 10, 10, 0.1f, {kHoney, 10});
    EXPECT_EQ(pool.allocatedCount(), 10u);
    EXPECT_EQ(pool.availableCount(), 0u);
    EXPECT_EQ(pool.gameObject().children().size(), objects);
    game.world.StepSeconds(3, kFrame);
    EXPECT_DOUBLE_EQ(Honey(), 20);

    // Another pool's particle, and one recycled twice, are not listed again.
    auto& other = MakePool<CurrencyParticleSystem>("coin");
    ParticleComponent* stranger = other.AllocateParticle();
    ASSERT_NE(stranger, nullptr);
    stranger->Spawn();
    pool.Recycle(*stranger);
    EXPECT_EQ(pool.availableCount(), 10u);
    EXPECT_TRUE(stranger->gameObject().activeSelf());

    ParticleComponent* a = pool.AllocateParticle();
    ParticleComponent* b = pool.AllocateParticle();
    pool.Recycle(*a);
    pool.Recycle(*a);
    EXPECT_EQ(pool.availableCount(), 9u);
    EXPECT_NE(pool.AllocateParticle(), pool.AllocateParticle());
    EXPECT_NE(a, b);
}

TEST_F(ParticleTest, AResourceBurstSendsOneParticlePerUnitAndNothingForNone) {
    auto& pool = MakePool<ResourceParticleSystem>("pollen");
    pool.AddResourceParticleTarget(kPollen, {20, 30});
    pool.SpawnCircle({0, 0}, 10, 0.1f, {kPollen, 0});
    pool.SpawnSwarm({0, 0}, 10, 0.1f, {kPollen, -3});
    EXPECT_EQ(pool.allocatedCount(), 0u);

    pool.SpawnSwarm({0, 0}, 10, 0.1f, {kPollen, 3});
    EXPECT_EQ(pool.allocatedCount(), 3u);
    const auto landings = Landings(pool, 2.5f, [this] { return resources->GetAmount(kPollen); });
    ASSERT_EQ(landings.size(), 3u);
    for (std::size_t i = 0; i < landings.size(); ++i)
        EXPECT_EQ(landings[i].balance, static_cast<double>(i + 1));
    for (const auto* particle : game.world.FindObjectsOfType<ResourceParticle>(true))
        EXPECT_EQ(particle->position(), (Engine::Vec2{20, 30}));
}

TEST_F(ParticleTest, TheDevelopmentKeysSendAThousandHoneyAndTenPollen) {
    auto& coins = MakePool<CurrencyParticleSystem>("coin");
    auto& pollen = MakePool<ResourceParticleSystem>("pollen");
    auto& input = game.world.System<Engine::Input>();
    input.InjectKey(Engine::Key::P, true);
    game.world.Step(kFrame);
    EXPECT_EQ(coins.allocatedCount(), 10u);
    EXPECT_EQ(pollen.allocatedCount(), 10u);
    input.InjectKey(Engine::Key::P, false);
    game.world.StepSeconds(3, kFrame);
    EXPECT_DOUBLE_EQ(Honey(), 1000);
    EXPECT_EQ(resources->GetAmount(kPollen), 10);

    input.InjectKey(Engine::Key::T, true);
    game.world.StepSeconds(3, kFrame);
    EXPECT_DOUBLE_EQ(Honey(), 2000);
    EXPECT_EQ(resources->GetAmount(kPollen), 20);
    EXPECT_EQ(coins.allocatedCount(), 10u);
}

TEST_F(ParticleTest, AFloatingAmountRisesAndFadesThenGoesBackToItsPool) {
    auto& pool = MakePool<CurrencyAmountParticleSystem>("amount");
    pool.Spawn({2, 3}, {kHoney, 1234});
    ASSERT_EQ(pool.allocatedCount(), 1u);
    auto* particle = game.world.FindObjectOfType<CurrencyAmountParticle>();
    ASSERT_NE(particle, nullptr);
    Engine::Text& text = *particle->textAmount.Get();
    Engine::SpriteRenderer& icon = *particle->spriteRenderer.Get();
    EXPECT_EQ(text.text, "1.23 k");
    EXPECT_EQ(icon.sprite.name, "honey_icon");
    // Its text stands on a canvas of its own, in the particle layer above the buildings.
    const Engine::Canvas* canvas = Engine::Canvas::Of(text.gameObject());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(&canvas->gameObject(), &text.gameObject());
    EXPECT_EQ(canvas->sortingOrder, CurrencyAmountParticle::kDrawingLayerOrder);
    EXPECT_TRUE(canvas->isWorldSpace());

    game.world.StepSeconds(1, 0.1f);  // half the fade
    EXPECT_NEAR(text.color.a, 0.5f, 1e-4);
    EXPECT_NEAR(icon.color.g, 0.5f, 1e-4);
    EXPECT_NEAR(icon.color.r, 1.0f, 1e-4);
    EXPECT_NEAR(particle->position().y, 3 + 1.5f, 1e-3);
    EXPECT_EQ(particle->position().x, 2);
    EXPECT_TRUE(particle->gameObject().activeSelf());

    game.world.StepSeconds(1, 0.1f);
    EXPECT_FALSE(particle->isFading());
    EXPECT_FALSE(particle->gameObject().activeSelf());
    EXPECT_EQ(pool.availableCount(), 1u);
    EXPECT_NEAR(icon.color.a, 0.0f, 1e-4);

    // Shown again from the same particle; a currency without a definition shows nothing.
    pool.Spawn({0, 0}, {99, 5});
    EXPECT_EQ(pool.availableCount(), 1u);
    pool.Spawn({0, 0}, {kHoney, 5});
    EXPECT_EQ(pool.allocatedCount(), 1u);
    EXPECT_EQ(text.text, "5 ");
    EXPECT_TRUE(particle->isFading());
}

TEST_F(ParticleTest, APoolWhoseTemplateHoldsAnotherKindOfParticleShowsNothingAndKeepsOne) {
    auto& pool = MakePool<CurrencyAmountParticleSystem>("coin");
    pool.Spawn({0, 0}, {kHoney, 5});
    pool.Spawn({0, 0}, {kHoney, 5});
    EXPECT_EQ(pool.allocatedCount(), 1u);
    EXPECT_EQ(pool.availableCount(), 1u);
    EXPECT_EQ(pool.AllocateParticle<CurrencyAmountParticle>(), nullptr);
}

TEST_F(ParticleTest, AFollowerWandersThenReachesItsTargetAndIsRecycled) {
    auto& pool = MakePool<ParticleSystem>("follower");
    auto* follower = dynamic_cast<ParticleFollow*>(pool.AllocateParticle());
    ASSERT_NE(follower, nullptr);
    follower->SetPosition({10, 10});
    follower->target = {-40, 25};
    follower->Spawn();
    game.world.StepSeconds(0.69f, kFrame);
    EXPECT_TRUE(follower->gameObject().activeSelf());
    EXPECT_LE(Engine::Vec2::Distance(follower->position(), {10, 10}), 5 * std::sqrt(2.0f) + 1e-3f);
    game.world.StepSeconds(1.2f, kFrame);
    EXPECT_EQ(follower->position(), (Engine::Vec2{-40, 25}));
    EXPECT_FALSE(follower->gameObject().activeSelf());
    EXPECT_EQ(pool.availableCount(), 1u);
}

}  // namespace
}  // namespace Modules::Game::UI::Particles
