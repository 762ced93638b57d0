#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/analytics/AnalyticsService.h"
#include "engine/analytics/JsonLinesFile.h"

namespace Engine {

// One line of "analytics-events.jsonl". `call` is "initialize" or "progression"; a progression carries the
// SDK's status number and its name.
struct AnalyticsEventLine {
    std::int64_t time = 0;  // Unix seconds
    std::string call;
    std::int32_t status = 0;
    std::string statusName;
    std::string progression;

    template <class V>
    void Visit(V& v) {
        v("time", time);
        v("call", call);
        v("status", status);
        v("statusName", statusName);
        v("progression", progression);
    }
};

// The analytics SDK of this desktop build: every call becomes one line of "analytics-events.jsonl" in the
// folder beside the save (in memory without one).
class LocalAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics-events.jsonl";

    explicit LocalAnalyticsService(std::optional<std::filesystem::path> folder);

    void Initialize() override;
    void AddProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression) override;

    const JsonLinesFile& file() const { return file_; }

private:
    JsonLinesFile file_;
};

}  // namespace Engine
