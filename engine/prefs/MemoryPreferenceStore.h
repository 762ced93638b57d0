#pragma once

#include <utility>

#include "engine/prefs/PreferenceStore.h"

namespace Engine {

// A store with nothing behind it, for tests: entries live as long as the object, flushes are only counted.
class MemoryPreferenceStore : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;

    int FlushCount() const { return flushCount_; }
    // Tests that want the files beside the save give the store a folder.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    std::optional<std::filesystem::path> Folder() const override {
        return folder_.empty() ? std::nullopt : std::optional(folder_);
    }

protected:
    bool WriteChanges(const std::vector<Change>& changes) override;

private:
    int flushCount_ = 0;
    std::filesystem::path folder_;
};

}  // namespace Engine
