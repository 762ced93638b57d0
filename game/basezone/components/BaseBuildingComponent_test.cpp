/*
 * Checks the base buildings in a real zone: what each state draws, how a construction animates and
 * ends, what a tap opens, and that destroyed buildings leave no listeners behind. The fixture
 * writes small popup templates, starts the services and adds the popup manager; each test then
 * calls ShowZone and changes records directly or through the building manager. Time moves in two
 * separate ways: Step runs frames, for updates, tweens and delayed calls, while world.Advance
 * moves the clock that the countdown reads.
 */
#include "game/basezone/components/BaseBuildingComponent.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/basezone/dataobjects/BoosterTechPopupArgs.h"
#include "game/basezone/dataobjects/ShowBuildingInProgressPopupArgs.h"
#include "game/basezone/dataobjects/ShowResearchPopupArgs.h"
#include "game/basezone/dataobjects/ShowScoutTownerPopupArgs.h"
#include "game/basezone/testing/BaseZoneWorld.h"

namespace Modules::Game::BaseZone::Components {
namespace {

// Stands in for the building popups: remembers which arguments it was opened with.
class RecordingPopup : public Framework::UI::Popups::PopupBehaviour {
public:
    // The type of the arguments is found by trying each cast in turn. Null or unknown arguments
    // match none of them, so argsType stays empty and the comparison in the tap test fails.
    void Init(const Framework::UI::Popups::PopupArgs* args) override {
        if (const auto* a = dynamic_cast<const DataObjects::ShowBuildingInProgressPopupArgs*>(args))
            Remember("ShowBuildingInProgressPopupArgs", a->baseBuildingId);
        if (const auto* a = dynamic_cast<const DataObjects::ShowResearchPopupArgs*>(args))
            Remember("ShowResearchPopupArgs", a->baseBuildingId);
        if (const auto* a = dynamic_cast<const DataObjects::ShowScoutTownerPopupArgs*>(args))
            Remember("ShowScoutTownerPopupArgs", a->baseBuildingId);
        if (const auto* a = dynamic_cast<const DataObjects::BoosterTechPopupArgs*>(args))
            Remember("BoosterTechPopupArgs", a->baseBuildingId);
    }
    std::string argsType;
    int baseBuildingId = 0;

private:
    void Remember(const char* type, int id) {
        argsType = type;
        baseBuildingId = id;
    }
};
APIARY_REGISTER_COMPONENT(RecordingPopup);

class BaseBuildingComponentTest : public ::testing::Test {
protected:
    BaseBuildingComponentTest() {
        for (const char* id : {"building_in_progress", "research", "scouttower", "boostertech"}) {
            // Each template holds a single RecordingPopup whose popupId equals the file name, so
            // the popup manager can open it under the id that the buildings ask for.
            world.content.Write(std::string("templates/popups/") + id + ".json",
                                std::string(R"({ "components": [ { "type": "RecordingPopup", "popupId": ")") +
                                    id + R"(" } ] })");
        }
        world.StartServices();
        // Must be in place before ShowZone, because the buildings fetch the popup manager once, in
        // their Awake.
        popups = &world.game.AddService<Framework::UI::Popups::PopupManager>("Popups", [](auto& m) {
            for (const char* id : {"building_in_progress", "research", "scouttower", "boostertech"})
                m.prefabs.emplace_back(std::string("popups/") + id);
        });
    }

    // Builds the zone and lets every building start.
    void ShowZone() {
        // Kept in a member because ASSERT_NE can only be used in a function that returns void.
        zone = Engine::Instantiate(world.game.world, "zones/base");
        ASSERT_NE(zone, nullptr);
        Step();
    }
    // Runs the given time in frames of 0.05 seconds, so the default is a single frame.
    void Step(float seconds = 0.05f) { world.game.world.StepSeconds(seconds, 0.05f); }
    // Asks for the base class, so the same helper serves every kind of building in the zone.
    BaseBuildingComponent& Building(const std::string& name) {
        return *zone->Find(name)->GetComponent<BaseBuildingComponent>();
    }
    Engine::GameObject& Part(const std::string& building, const std::string& part) {
        return *zone->Find(building + "/" + part);
    }
    // The record must exist. Writing through the reference raises no event, so a shown building
    // learns of the change from its next Update or a direct UpdateAll.
    DataObjects::BaseBuildingData& Record(int id) { return *world.buildings->FindBaseBuildingData(id); }
    // The sprite's name tells which frame is shown, such as "level1" for index 1.
    std::string Frame(const std::string& building) {
        return Part(building, "Visual/Picture").GetComponent<Engine::SpriteRenderer>()->sprite.name;
    }
    std::string Timer(const std::string& building) {
        return Part(building, "Timer").GetComponent<Engine::Text>()->text;
    }

    BaseZone::Testing::BaseZoneWorld world;
    Framework::UI::Popups::PopupManager* popups = nullptr;
    Engine::GameObject* zone = nullptr;
};

TEST_F(BaseBuildingComponentTest, EachStateShowsItsLockHammerBasePictureAndTimer) {
    // Research 501: unbuilt. Tower 502: building level 1, 15 minutes left. Lab 503: level 2, idle.
    // House 504: level 1, its construction to 2 over and waiting for collection.
    const std::int32_t now = world.Now();
    // The values are id, type, level, accelerators, start and end. The level here is 0, the one
    // being left, so the tower is expected to show frame 0 + 1.
    Record(502) = {502, 2, 0, 0, now - 100, now + 900};
    Record(503).level = 2;
    Record(504) = {504, 4, 1, 0, now - 100, now - 1};
    ShowZone();

    struct Case {
        const char* building;
        bool lock, hammer, base, picture, timer;
        const char* frame;
    };
    // The flags follow the order of the struct: lock, hammer, base, picture, timer. The tower is
    // the one building here with a running construction, hence the only one with a hammer and a
    // timer.
    const Case cases[] = {
        {"Research", true, false, true, false, false, "level0"},
        {"Tower", false, true, true, true, true, "level1"},
        {"East/Lab", false, false, false, true, false, "level2"},
        {"East/House", false, false, false, true, false, "level1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Part(c.building, "Lock").activeSelf(), c.lock) << c.building;
        EXPECT_EQ(Part(c.building, "Hammer").activeSelf(), c.hammer) << c.building;
        EXPECT_EQ(Part(c.building, "Base").activeSelf(), c.base) << c.building;
        EXPECT_EQ(Part(c.building, "Visual/Picture").activeSelf(), c.picture) << c.building;
        EXPECT_EQ(Part(c.building, "Timer").activeSelf(), c.timer) << c.building;
        // A hidden picture's frame is not compared, so "level0" for the research building is there
        // only to fill the row.
        if (c.picture) {
            EXPECT_EQ(Frame(c.building), c.frame) << c.building;
        }
    }
    EXPECT_EQ(Timer("Tower"), "00:15:00");
    EXPECT_TRUE(Building("Tower").isUpgrading());
    // Under construction and still locked: isUnlocked looks at the level, which rises only when
    // the construction is collected.
    EXPECT_FALSE(Building("Tower").isUnlocked());
    EXPECT_TRUE(Building("East/House").isUnlocked());
    EXPECT_FALSE(Building("East/House").isUpgrading());
}

TEST_F(BaseBuildingComponentTest, AConstructionSwingsTheHammerPulsesThePictureAndCountsDown) {
    ShowZone();
    Engine::GameObject& picture = Part("Research", "Visual/Picture");
    Engine::GameObject& hammer = Part("Research", "Hammer");
    // The picture rests at a scale other than 1, which shows that the pulse multiplies the resting
    // scale and later returns to it.
    ASSERT_EQ(Building("Research").restScale(), (Engine::Vec3{2, 2, 1}));
    world.buildings->StartBuildingUpgrade(501);  // 900 s
    // The upgrade event shows it at once, before any frame.
    EXPECT_TRUE(hammer.activeSelf());
    EXPECT_FALSE(Part("Research", "Lock").activeSelf());
    // Level 0 under construction shows the coming level's frame.
    EXPECT_EQ(Frame("Research"), "level1");
    EXPECT_EQ(Timer("Research"), "00:15:00");

    // Stops inside the first leg of both animations, so the values must lie strictly between rest
    // and target: 5 and -25 degrees, 2 and 2 * 1.1 = 2.2.
    Step(0.2f);  // the swing takes 0.3 s from its rest of 5 to -25 degrees; the pulse 0.4 s to 1.1 times
    EXPECT_LT(hammer.transform().localRotation(), 5.0f);
    EXPECT_GT(hammer.transform().localRotation(), -25.0f);
    EXPECT_GT(picture.transform().localScale().x, 2.0f);
    EXPECT_LT(picture.transform().localScale().x, 2.2f);

    world.Advance(3600 + 70);  // more than the construction: the timer text follows the clock only
    // One frame is enough: Update sees that isUpgrading() no longer matches what is shown and
    // redraws everything, which also kills both tweens and puts the hammer and picture back to
    // rest.
    Step();
    // The time ran out: the building stops showing the construction and waits for collection.
    EXPECT_FALSE(hammer.activeSelf());
    EXPECT_FLOAT_EQ(hammer.transform().localRotation(), 5.0f);
    EXPECT_FALSE(Part("Research", "Timer").activeSelf());
    EXPECT_EQ(picture.transform().localScale(), (Engine::Vec3{2, 2, 1}));
    EXPECT_FALSE(picture.activeSelf());  // still unbuilt until collected
    EXPECT_TRUE(Part("Research", "Lock").activeSelf());

    // Collected: the new level shows half a second later.
    world.buildings->CompleteBaseBuildingUpgrade(501);
    // 0.4 seconds is short of the 0.5 second delay, and the further 0.15 below brings the total to
    // 0.55, just past it.
    Step(0.4f);
    EXPECT_FALSE(picture.activeSelf());
    Step(0.15f);
    EXPECT_TRUE(picture.activeSelf());
    EXPECT_EQ(Frame("Research"), "level1");
    EXPECT_FALSE(Part("Research", "Base").activeSelf());
    EXPECT_FALSE(Part("Research", "Lock").activeSelf());
}

TEST_F(BaseBuildingComponentTest, TheCountdownShowsHoursWithinTheDayMinutesAndSeconds) {
    ShowZone();
    const std::int32_t now = world.Now();
    // Whole days are dropped: 90061 is 86400 + 3661 and reads like 3661. In the last case the text
    // must change from the "01:01:01" before it to zeros, so a construction still counts as
    // running in the very second in which it ends.
    const std::pair<int, const char*> cases[] = {{900, "00:15:00"},   {59, "00:00:59"},    {3661, "01:01:01"},
                                                 {86399, "23:59:59"}, {90061, "01:01:01"}, {0, "00:00:00"}};
    for (const auto& [left, text] : cases) {
        Record(502) = {502, 2, 0, 0, now - 1, now + left};
        // The record was written without an event, so the redraw is asked for by hand.
        Building("Tower").UpdateAll();
        Step();
        EXPECT_EQ(Timer("Tower"), text) << left;
    }
}

TEST_F(BaseBuildingComponentTest, ATapOpensTheBuildingsPopupOrItsConstructionWhileOneRuns) {
    struct Case {
        const char* building;
        int id;
        bool constructing;
        const char* popupId;
        const char* argsType;
    };
    // The same buildings are tapped idle and then constructing. The idle house has nothing to
    // open, which the null popupId marks, but during a construction it opens the common popup like
    // the others.
    const Case cases[] = {
        {"Research", 501, false, "research", "ShowResearchPopupArgs"},
        {"Tower", 502, false, "scouttower", "ShowScoutTownerPopupArgs"},
        {"East/Lab", 503, false, "boostertech", "BoosterTechPopupArgs"},
        {"East/House", 504, false, nullptr, nullptr},
        {"Research", 501, true, "building_in_progress", "ShowBuildingInProgressPopupArgs"},
        {"Tower", 502, true, "building_in_progress", "ShowBuildingInProgressPopupArgs"},
        {"East/Lab", 503, true, "building_in_progress", "ShowBuildingInProgressPopupArgs"},
        {"East/House", 504, true, "building_in_progress", "ShowBuildingInProgressPopupArgs"},
    };
    ShowZone();
    for (const Case& c : cases) {
        const std::int32_t now = world.Now();
        // Both times are set for every case, so an idle case starts with no timer whatever ran
        // before it.
        Record(c.id).timeStart = c.constructing ? now : 0;
        Record(c.id).timeEnd = c.constructing ? now + 60 : 0;
        // As the player's finger does it: through the building's tap.
        zone->Find(c.building)->GetComponent<UI::Components::InteractableComponent>()->onInteraction.Raise();
        if (c.popupId == nullptr) {
            EXPECT_FALSE(popups->IsAnyPopupVisible()) << c.building;
            continue;
        }
        // Exactly one popup: the previous case's must be gone by now, or this tap would have been
        // ignored.
        ASSERT_EQ(popups->popups().size(), 1u) << c.building;
        auto* popup = popups->Find<RecordingPopup>(c.popupId);
        ASSERT_NE(popup, nullptr) << c.building << " " << c.popupId;
        EXPECT_EQ(popup->argsType, c.argsType) << c.building;
        EXPECT_EQ(popup->baseBuildingId, c.id) << c.building;
        // Closed and given a frame before the next case, because ShowPopup does nothing while a
        // popup is visible.
        popups->HideAll();
        Step();
        Record(c.id).timeStart = 0;
        Record(c.id).timeEnd = 0;
    }
}

TEST_F(BaseBuildingComponentTest, TapsAreIgnoredWhileAPopupIsOpen) {
    ShowZone();
    Building("Research").OnInteraction();
    ASSERT_TRUE(popups->IsVisible("research"));
    Building("Tower").OnInteraction();
    // Tapping the building whose popup is already open must not add a second copy of it.
    Building("Research").OnInteraction();
    EXPECT_EQ(popups->popups().size(), 1u);
    EXPECT_FALSE(popups->IsVisible("scouttower"));
}

TEST_F(BaseBuildingComponentTest, AFinishedConstructionShowsTheNewLevelHalfASecondLater) {
    ShowZone();
    world.buildings->AddAccelerator(502);
    world.buildings->StartBuildingUpgrade(502);           // 600 s
    // The accelerator uses up the remaining time, which makes finishing free of charge in the same
    // second.
    world.buildings->AccelerateBaseBuildingUpgrade(502);  // ends this second
    ASSERT_TRUE(world.buildings->CanFinishBuildingUpgrade(502));
    world.buildings->FinishBuildingUpgrade(502);  // for nothing
    Step(0.4f);
    // The finish event updated shownUpgrading_ without redrawing, so the frames since then saw no
    // difference and left the hammer alone. Without that, the first frame would already have
    // hidden it.
    EXPECT_TRUE(Part("Tower", "Hammer").activeSelf());  // the construction still shows
    EXPECT_FALSE(Part("Tower", "Timer").activeSelf());  // but its countdown is gone
    Step(0.15f);
    EXPECT_FALSE(Part("Tower", "Hammer").activeSelf());
    EXPECT_FALSE(Part("Tower", "Base").activeSelf());
    EXPECT_EQ(Frame("Tower"), "level1");
    // The pulse was running until the delayed redraw, which must leave the picture at its resting
    // scale.
    EXPECT_EQ(Part("Tower", "Visual/Picture").transform().localScale(), (Engine::Vec3{2, 2, 1}));
}

TEST_F(BaseBuildingComponentTest, DestroyedBuildingsLeaveTheManagersListsAndTheirTaps) {
    ShowZone();
    const std::size_t listeners = world.buildings->onUpgradeBaseBuilding.Count();
    // One listener for each of the zone's four buildings.
    EXPECT_EQ(listeners, 4u);
    world.game.world.Destroy(*zone);
    Step();
    // The buildings subscribed with themselves as owners, and destroying the zone must empty all
    // three lists, or the manager would call into destroyed components.
    EXPECT_EQ(world.buildings->onUpgradeBaseBuilding.Count(), 0u);
    EXPECT_EQ(world.buildings->onCompleteBaseBuilding.Count(), 0u);
    EXPECT_EQ(world.buildings->onFinishBaseBuilding.Count(), 0u);
    world.buildings->StartBuildingUpgrade(501);  // nothing left to tell
    world.buildings->CompleteBaseBuildingUpgrade(501);
    // A full second is longer than the delay after a collection, so a delayed redraw left behind
    // would run within it.
    Step(1);
}

}  // namespace
}  // namespace Modules::Game::BaseZone::Components
