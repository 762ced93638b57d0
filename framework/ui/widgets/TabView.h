#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/widgets/TabViewContent.h"
#include "framework/ui/widgets/TabViewItem.h"

namespace Modules::Framework::UI::Widgets {

// A row of tabs over a stack of pages: selecting a tab shows the pages with its id and hides the rest.
class TabView : public Engine::Component {
public:
    Engine::ObjectRef<Engine::RectTransform> rectTransformTabViewItems;     // where the tabs sit
    Engine::ObjectRef<Engine::RectTransform> rectTransformTabViewContents;  // where the pages sit
    std::vector<Engine::ObjectRef<TabViewItem>> tabViewItems;
    std::vector<Engine::ObjectRef<TabViewContent>> tabViewContents;

    // Listens to the tabs listed when the view wakes.
    void Awake() override;

    void ShowTab(const std::string& tabId);
    void ShowFirstTab();
    void UpdateTabItems(const std::string& tabId);
    void UpdateTabViewContents(const std::string& tabId);
    // Moves a tab and its page under the two containers, keeping their local layout. They are not added to
    // the lists: whoever builds tabs at run time lists them.
    void AddTab(TabViewItem& item, TabViewContent& content);
    // The first page with that id, or null.
    TabViewContent* FindTab(const std::string& tabId) const;

    template <class V>
    void Visit(V& v) {
        v("rectTransformTabViewItems", rectTransformTabViewItems);
        v("rectTransformTabViewContents", rectTransformTabViewContents);
        v("tabViewItems", tabViewItems);
        v("tabViewContents", tabViewContents);
    }

private:
};

}  // namespace Modules::Framework::UI::Widgets
