#pragma once

#include "engine/prefs/PreferenceStore.h"

namespace Engine {

// A store with nothing behind it, for tests: entries live as long as the object, flushes are only counted.
class MemoryPreferenceStore : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;

    int FlushCount() const { return flushCount_; }

protected:
    bool WriteChanges(const std::vector<Change>& changes) override;

private:
    int flushCount_ = 0;
};

}  // namespace Engine
