/*
 * Exercises a TabView with real tab items and pages, by direct calls and by a simulated tap. The
 * fixture builds three tabs with matching pages, lists them in the view and records the click and
 * select events in a journal. Small helpers turn the state of the tabs and pages into strings such
 * as "-+-", one sign per tab in list order, so that flags, sprites and page visibility can be
 * compared with the same expected value.
 */
#include "framework/ui/widgets/TabView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/ui/animations/PumpAnimation.h"
#include "framework/ui/widgets/testing/UiWorld.h"

namespace Modules::Framework::UI::Widgets {
namespace {

// A view with the tabs "bees", "honey" and "wax" in a row along the top and their pages below.
class TabViewTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    static inline const std::vector<std::string> kTabs{"bees", "honey", "wax"};

    void SetUp() override {
        auto root = world.CreateDetached("Tabs");
        view = &root->AddComponent<TabView>();
        Engine::GameObject& bar = Child(*root, "Bar", {0, 600}, {900, 150});
        Engine::GameObject& pages = Child(*root, "Pages", {0, 0}, {900, 900});
        view->rectTransformTabViewItems.Set(bar.GetComponent<Engine::RectTransform>());
        view->rectTransformTabViewContents.Set(pages.GetComponent<Engine::RectTransform>());
        for (std::size_t i = 0; i < kTabs.size(); ++i) {
            // The tabs are centred at x = -300, 0 and 300 and are 250 wide, which leaves 50
            // between neighbours, so a tap on one cannot land on another.
            Engine::GameObject& tab = Child(bar, "Tab " + kTabs[i], {-300.0f + 300.0f * i, 0}, {250, 120});
            auto& item = tab.AddComponent<TabViewItem>();
            item.tabId = kTabs[i];
            item.buttonImage.Set(tab.GetComponent<Engine::Image>());
            item.spriteSelected.name = "selected";
            item.spriteUnselected.name = "unselected";
            auto& pump = Child(tab, "Pump", {}, {1, 1}).AddComponent<Animations::PumpAnimation>();
            pump.animateTransform.Set(&tab);
            item.clickAnimation.Set(&pump);
            // The id is captured by value, so each handler keeps its own tab's id after the loop
            // has moved on.
            item.onClick.Add([this, id = kTabs[i]] { journal.push_back("click " + id); }, &listening);
            item.onSelect.Add([this](const std::string& id) { journal.push_back("select " + id); },
                              &listening);
            view->tabViewItems.emplace_back().Set(&item);

            auto& content = Child(pages, "Page " + kTabs[i]).AddComponent<TabViewContent>();
            content.tabId = kTabs[i];
            view->tabViewContents.emplace_back().Set(&content);
        }
        // Comes after the loop because the view's Awake subscribes only to tabs already in its
        // list.
        Show(std::move(root));
    }

    TabViewItem& item(std::size_t i) const { return *view->tabViewItems[i].Get(); }
    TabViewContent& content(std::size_t i) const { return *view->tabViewContents[i].Get(); }
    // Which tabs are selected and which pages shown, as "+" and "-".
    std::string Selected() const {
        std::string s;
        for (std::size_t i = 0; i < kTabs.size(); ++i) s += item(i).isSelected() ? '+' : '-';
        return s;
    }
    // Reads the sprite on the image, so a flag that changed without a redraw would show up as a
    // difference from Selected().
    std::string Sprites() const {
        std::string s;
        for (std::size_t i = 0; i < kTabs.size(); ++i)
            s += item(i).buttonImage->sprite.name == "selected" ? '+' : '-';
        return s;
    }
    std::string Shown() const {
        std::string s;
        // Reads the page's own active flag, the one that Show and Hide set.
        for (std::size_t i = 0; i < kTabs.size(); ++i) s += content(i).gameObject().activeSelf() ? '+' : '-';
        return s;
    }

    Engine::LogCapture log;
    TabView* view = nullptr;
    std::vector<std::string> journal;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(TabViewTest, ShowingATabSelectsItAloneAndShowsOnlyItsPage) {
    struct Case {
        std::string tabId;
        std::string expected;
    };
    // The last case uses an id that no tab has: nothing stays selected and no page stays shown,
    // which also gives ShowFirstTab an empty state to start from.
    for (const Case& c :
         {Case{"honey", "-+-"}, Case{"wax", "--+"}, Case{"bees", "+--"}, Case{"nectar", "---"}}) {
        view->ShowTab(c.tabId);
        EXPECT_EQ(Selected(), c.expected) << c.tabId;
        EXPECT_EQ(Sprites(), c.expected) << c.tabId;
        EXPECT_EQ(Shown(), c.expected) << c.tabId;
    }
    view->ShowFirstTab();
    EXPECT_EQ(Shown(), "+--");
}

TEST_F(TabViewTest, TappingATabRaisesItsClickThenSelectsItThenPlaysItsAnimation) {
    // Starting on "bees" makes the tap a real change, from "+--" to "--+".
    view->ShowFirstTab();
    Engine::GameObject& wax = item(2).gameObject();
    Tap(wax);
    EXPECT_EQ(journal, (std::vector<std::string>{"click wax", "select wax"}));
    EXPECT_EQ(Shown(), "--+");
    EXPECT_EQ(Selected(), "--+");
    // A scale above 1 right after the tap shows that the pump animation has started on the tab
    // itself.
    EXPECT_GT(wax.transform().localScale().x, 1.0f);
    // The path begins with the canvas because the fixture's tree is shown under it; the line is
    // logged by TabViewContent::Show.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "/Canvas/Tabs/Pages/Page wax"));
}

TEST_F(TabViewTest, FindTabGivesTheFirstPageWithTheId) {
    EXPECT_EQ(view->FindTab("honey"), &content(1));
    EXPECT_EQ(view->FindTab("nectar"), nullptr);
}

TEST_F(TabViewTest, AddTabMovesItemAndPageUnderTheContainersWithoutListingThem) {
    // The tab and page start under a separate parent, so the checks on their new parents can only
    // pass if AddTab moved them.
    auto loose = world.CreateDetached("Loose");
    Engine::GameObject& tab = Child(*loose, "Tab pollen", {40, 10}, {250, 120});
    auto& item = tab.AddComponent<TabViewItem>();
    item.tabId = "pollen";
    Engine::GameObject& page = Child(*loose, "Page pollen", {5, -5});
    auto& content = page.AddComponent<TabViewContent>();
    content.tabId = "pollen";
    Show(std::move(loose));

    view->AddTab(item, content);
    EXPECT_EQ(tab.parent(), &view->rectTransformTabViewItems->gameObject());
    EXPECT_EQ(page.parent(), &view->rectTransformTabViewContents->gameObject());
    // The offsets from the old parent are kept as they were, because AddTab passes false to
    // SetParent.
    EXPECT_EQ(tab.GetComponent<Engine::RectTransform>()->anchoredPosition(), (Engine::Vec2{40, 10}));
    EXPECT_EQ(page.GetComponent<Engine::RectTransform>()->anchoredPosition(), (Engine::Vec2{5, -5}));
    EXPECT_EQ(view->tabViewItems.size(), 3u);
    EXPECT_EQ(view->tabViewContents.size(), 3u);
    // FindTab searches the list and not the object tree, so a page that was only moved under the
    // container is not found.
    EXPECT_EQ(view->FindTab("pollen"), nullptr);
}

}  // namespace
}  // namespace Modules::Framework::UI::Widgets
