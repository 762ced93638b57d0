/*
 * Keeps a row of tabs and a set of pages in step by comparing ids. A tab's onSelect carries its id
 * to ShowTab, which updates the tabs first and then the pages. The current id is not stored here;
 * the result lives in the tabs and pages themselves.
 */
#include "framework/ui/widgets/TabView.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Widgets {

void TabView::Awake() {
    // A tab put in the list after this loop gets no handler here, so whoever adds it must connect
    // its onSelect to ShowTab.
    for (const auto& ref : tabViewItems) {
        TabViewItem* item = ref.Get();
        if (item == nullptr)
            continue;
        item->onSelect.Add([this](const std::string& tabId) { ShowTab(tabId); }, this);
    }
}

void TabView::ShowTab(const std::string& tabId) {
    UpdateTabItems(tabId);
    UpdateTabViewContents(tabId);
}

void TabView::ShowFirstTab() {
    if (tabViewItems.empty())
        return;
    if (TabViewItem* first = tabViewItems.front().Get())
        ShowTab(first->tabId);
}

void TabView::UpdateTabItems(const std::string& tabId) {
    for (const auto& ref : tabViewItems) {
        if (TabViewItem* item = ref.Get())
            item->SetIsSelected(item->tabId == tabId);
    }
}

void TabView::UpdateTabViewContents(const std::string& tabId) {
    // The loop does not stop at a match: pages sharing an id are shown together, and an unknown id
    // hides them all.
    for (const auto& ref : tabViewContents) {
        TabViewContent* content = ref.Get();
        if (content == nullptr)
            continue;
        if (content->tabId == tabId) {
            content->Show();
        } else {
            content->Hide();
        }
    }
}

void TabView::AddTab(TabViewItem& item, TabViewContent& content) {
    if (auto* items = rectTransformTabViewItems.Get())
        item.transform().SetParent(&items->transform(), false);
    if (auto* contents = rectTransformTabViewContents.Get())
        content.transform().SetParent(&contents->transform(), false);
}

TabViewContent* TabView::FindTab(const std::string& tabId) const {
    for (const auto& ref : tabViewContents) {
        TabViewContent* content = ref.Get();
        if (content != nullptr && content->tabId == tabId)
            return content;
    }
    return nullptr;
}

APIARY_REGISTER_COMPONENT(TabView);

}  // namespace Modules::Framework::UI::Widgets
