#pragma once

#include <string>

#include "engine/core/Component.h"

// Counts once per interval of game time and says so in the log: a sign of life for the main scene and for
// the automation console to inspect, until the game's own scenes take over.
class DemoCounter : public Engine::Component {
public:
    std::string label = "counter";
    float interval = 1;  // seconds of game time
    int count = 0;

    template <class V>
    void Visit(V& v) {
        v("label", label);
        v("interval", interval);
        v("count", count);
    }

    void Awake() override;
    void Update() override;

private:
    double elapsed_ = 0;  // double, so that a long run does not drift from the game clock
};
