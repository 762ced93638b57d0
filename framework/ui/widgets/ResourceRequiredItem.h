#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Modules::Framework::UI::Widgets {

// One row of a "needs these resources" list: the resource's icon and name, and how much of the required
// amount is there ("3/5"). A control that is not wired is left out.
class ResourceRequiredItem : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> imageIcon;
    Engine::ObjectRef<Engine::Text> textLabel;
    Engine::ObjectRef<Engine::Text> textValue;
    // Font asset names for the value text: the first while the amount is below the requirement, the second
    // once it is reached.
    std::string fontAvailable;
    std::string fontUnavailable;

    const Engine::AssetRef<Engine::Sprite>& icon() const { return icon_; }
    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    const std::string& label() const { return label_; }
    void SetLabel(const std::string& label);
    std::int32_t amount() const { return amount_; }
    void SetAmount(std::int32_t amount);
    std::int32_t amountRequired() const { return amountRequired_; }
    void SetAmountRequired(std::int32_t amountRequired);

    // The font the value text uses now (fontAvailable or fontUnavailable).
    const std::string& valueFont() const;

    template <class V>
    void Visit(V& v) {
        v("imageIcon", imageIcon);
        v("textLabel", textLabel);
        v("textValue", textValue);
        v("fontAvailable", fontAvailable);
        v("fontUnavailable", fontUnavailable);
    }

private:
    void UpdateValue();

    Engine::AssetRef<Engine::Sprite> icon_;
    std::string label_;
    std::int32_t amount_ = 0;
    std::int32_t amountRequired_ = 0;
};

}  // namespace Modules::Framework::UI::Widgets
