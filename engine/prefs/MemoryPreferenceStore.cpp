/*
 * Counts each batch of changes and reports success, which lets Flush clear its pending keys.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace Engine {

bool MemoryPreferenceStore::WriteChanges(const std::vector<Change>&) {
    ++flushCount_;
    return true;
}

}  // namespace Engine
