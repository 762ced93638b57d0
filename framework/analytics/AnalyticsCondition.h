#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace Modules::Framework::Analytics {

// One authored test that a service manager passes before it may track. The base never passes.
class AnalyticsCondition : public Engine::Component {
public:
    virtual bool CheckCondition() { return false; }
    // Whether a change of the setting `key` can change the outcome, so a manager checks again only then.
    virtual bool DependsOn(const std::string& /*key*/) const { return false; }

    template <class V>
    void Visit(V&) {}
};

// Passes while the integer under `prefsKey` equals `valueExpected`; with an opt-out key and 0 a service is
// allowed exactly while the player has not opted out.
class AnalyticsConditionInt : public AnalyticsCondition {
public:
    std::string prefsKey;
    std::int32_t valueExpected = 0;
    std::string message;

    // Logs "Analytics: <message> - <prefsKey>" when it fails.
    bool CheckCondition() override;
    bool DependsOn(const std::string& key) const override { return key == prefsKey; }
    // The integer stored under `key`; `defaultValue` when there is none.
    static std::int32_t GetValueInt(const std::string& key, std::int32_t defaultValue = 0);

    template <class V>
    void Visit(V& v) {
        AnalyticsCondition::Visit(v);
        v("prefsKey", prefsKey);
        v("valueExpected", valueExpected);
        v("message", message);
    }
};

}  // namespace Modules::Framework::Analytics
