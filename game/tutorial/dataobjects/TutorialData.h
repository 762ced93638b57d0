#pragma once

#include <string>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::Tutorial::DataObjects {

// One tutorial step; a step without a record counts as not done.
struct TutorialData {
    std::string tutorialId;
    bool done = false;

    bool operator==(const TutorialData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("tutorialId", tutorialId);
        v("done", done);
    }
};

// The saved tutorial steps ("tutorial").
class TutorialDataCollection
    : public GameState::DataObjects::RecordCollection<TutorialData, &TutorialData::tutorialId> {
public:
    using RecordCollection::begin;
    using RecordCollection::end;

    // The step's record, appended (not done) when there is none yet.
    TutorialData& GetOrCreate(const std::string& tutorialId) {
        if (TutorialData* found = FindById(tutorialId))
            return *found;
        return *Add(TutorialData{tutorialId, false});
    }

    bool operator==(const TutorialDataCollection&) const = default;
};

}  // namespace Modules::Game::Tutorial::DataObjects
