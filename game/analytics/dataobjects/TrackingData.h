#pragma once

#include <cstdint>

namespace Modules::Game::Analytics::DataObjects {

// What the trackers count across runs ("tracking"): rewarded videos whose reward was granted.
struct TrackingData {
    std::int32_t numVideosWatched = 0;

    bool operator==(const TrackingData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("numVideosWatched", numVideosWatched);
    }
};

}  // namespace Modules::Game::Analytics::DataObjects
