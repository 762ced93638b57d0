#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace Engine {
class World;
}
class BotPlayer;

// What a bot run saw, for the balance report: when each milestone was first reached (in seconds of play),
// the income of each zone over time, and how long the player had nothing to buy or collect.
class BotRecord {
public:
    // Looks at the game once; `played` is the game time played so far over all sessions.
    void Poll(Engine::World& world, const BotPlayer& bot, double played, double sinceLastPoll);
    // Once a minute or so: every worker zone's income per second.
    void SampleIncome(double played);
    // A session started or ended (for the chart's marks).
    void Session(double played, std::int64_t unixNow, bool start);
    void Note(const std::string& action) { ++actions_[action]; }

    const std::map<std::string, double>& milestones() const { return milestones_; }
    double longestIdle() const { return longestIdle_; }
    double waitingShare() const { return polled_ > 0 ? waited_ / polled_ : 0; }

    Engine::Json ToJson() const;

private:
    void Reached(const std::string& name, double played);

    std::map<std::string, double> milestones_;
    std::vector<std::string> order_;  // milestones in the order they were reached
    struct Sample {
        double played;
        std::map<std::int32_t, double> income;
    };
    std::vector<Sample> samples_;
    struct SessionMark {
        double played;
        std::int64_t unixNow;
        bool start;
    };
    std::vector<SessionMark> sessions_;
    std::map<std::string, int> actions_;
    std::optional<std::int32_t> firstMission_;
    double polled_ = 0;
    double waited_ = 0;
    std::map<int, double> waitedByHour_;  // hour of play -> seconds of it with nothing to do
    std::vector<std::pair<double, double>> idleStretches_;  // start and length, the longer ones
    double idleSince_ = -1;  // start of the stretch with nothing to do, -1 while there is something
    double longestIdle_ = 0;
    double longestIdleAt_ = 0;
    // Waiting in the first two hours, for the tuning goal.
    double longestIdleEarly_ = 0;
};
