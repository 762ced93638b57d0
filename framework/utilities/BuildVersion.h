/*
 * Pairs a label reference with two authored strings that are joined into the label's text on
 * waking.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"

namespace Modules::Framework::Utilities {

// Writes "v<version> b<build>" into its label when it wakes.
class BuildVersion : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Text> textVersion;
    std::string buildVersion;
    std::string buildNumber;

    void Awake() override;

    template <class V>
    void Visit(V& v) {
        // The quoted names are the keys that templates use, so renaming one cuts off the content
        // already authored with it.
        v("textVersion", textVersion);
        v("buildVersion", buildVersion);
        v("buildNumber", buildNumber);
    }
};

}  // namespace Modules::Framework::Utilities
