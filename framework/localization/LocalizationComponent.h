#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"

namespace Modules::Framework::Localization {

class LocalizationManager;

// A label with a fixed text key, refreshed when it starts and whenever the language changes while active.
class LocalizationComponent : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Text> textPanel;
    std::string locaKey;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Refresh();

    template <class V>
    void Visit(V& v) {
        v("textPanel", textPanel);
        v("locaKey", locaKey);
    }

private:
    Engine::Ref<LocalizationManager> manager_;
    Engine::Event<>::Id subscription_ = 0;
};

}  // namespace Modules::Framework::Localization
