/*
 * Imitates a rewarded-video network with one worker thread that takes timed jobs from a queue.
 * Calls on an ad or the provider post jobs; the worker draws the failures and runs the handlers,
 * so these come one at a time. A shown video stays in Core until FinishShownVideo takes it out and
 * posts the reward and the closing. Core's mutex is released before handlers run, because a
 * handler may call back into the network.
 */
#include "engine/ads/LocalAdsProvider.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <vector>

#include "engine/core/Random.h"

namespace Engine::Ads {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point After(double seconds) {
    if (!(seconds > 0))
        return Clock::now();
    seconds = std::min(seconds, 3600.0);  // a typo in a delay must not freeze the network for good
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// One unit's video as the network sees it. Notifications run while `callMutex` is held, so the ad's owner
// can end them for good by taking it once.
struct Slot {
    std::uint64_t id = 0;
    std::string unitId;
    std::mutex callMutex;
    bool alive = true;            // under callMutex
    RewardedAdHandlers handlers;  // under callMutex
    std::atomic<bool> loaded = false;

    // A handler must not destroy its own ad or subscribe to it again: both take callMutex, which
    // this thread already holds and which is not recursive.
    template <class F>
    void Notify(F&& call) {
        std::lock_guard lock(callMutex);
        if (alive)
            call(handlers);
    }
};

}  // namespace

struct LocalAdsProvider::Core {
    struct Job {
        Clock::time_point due;
        std::uint64_t order;
        std::function<void(Random&)> run;
    };
    // A priority_queue keeps its greatest element on top, so the comparison is reversed to bring
    // up the earliest due time. Equal times fall back to posting order: of orders 3 and 4 due
    // together, 3 runs first.
    struct Later {
        bool operator()(const Job& a, const Job& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };

    std::shared_ptr<AdsEventLog> events;

    mutable std::mutex mutex;  // jobs, stop, config, shown
    std::condition_variable wake;
    std::priority_queue<Job, std::vector<Job>, Later> jobs;
    std::uint64_t nextOrder = 0;
    bool stop = false;
    LocalAdsConfig config;
    std::optional<ShownVideo> shown;
    std::weak_ptr<Slot> shownSlot;
    std::uint64_t nextId = 1;

    Random random;  // the worker's alone
    std::thread worker;

    // Once stop is set the job is dropped, so an ad that outlives the provider can still be called
    // but gets no answer.
    void Post(Clock::time_point due, std::function<void(Random&)> run) {
        {
            std::lock_guard lock(mutex);
            if (stop)
                return;
            jobs.push(Job{due, nextOrder++, std::move(run)});
        }
        wake.notify_one();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            if (stop)
                return;
            if (jobs.empty()) {
                wake.wait(lock);
                continue;
            }
            const auto due = jobs.top().due;
            if (Clock::now() < due) {
                // The wait also ends when a job is posted, so the loop looks at the queue afresh
                // and takes a job that is due sooner first.
                wake.wait_until(lock, due);
                continue;
            }
            // top() is const, and the cast lets the function be moved out. The due time and order
            // stay untouched, which keeps the heap valid for pop.
            auto run = std::move(const_cast<Job&>(jobs.top()).run);
            jobs.pop();
            // Jobs run unlocked because they take this mutex themselves, and their handlers may
            // post more jobs.
            lock.unlock();
            run(random);
            lock.lock();
        }
    }

    LocalAdsConfig Config() const {
        std::lock_guard lock(mutex);
        return config;
    }
};

namespace {

class LocalRewardedAd : public RewardedAd {
public:
    LocalRewardedAd(std::shared_ptr<LocalAdsProvider::Core> core, std::shared_ptr<Slot> slot)
        : core_(std::move(core)), slot_(std::move(slot)) {}

    // Waits for a handler in progress, then marks the slot dead. Jobs still queued share the slot,
    // find alive false and call no one.
    ~LocalRewardedAd() override {
        std::lock_guard lock(slot_->callMutex);
        slot_->alive = false;
        slot_->handlers = {};
    }

    void Subscribe(RewardedAdHandlers handlers) override {
        std::lock_guard lock(slot_->callMutex);
        slot_->handlers = std::move(handlers);
    }

    void Load(const AdRequest& request) override {
        const LocalAdsConfig config = core_->Config();
        core_->events->Record("request", request.unitId);
        // The delay was fixed by the call, but the failure rate is read when the job runs, so a
        // change during the wait applies to this load. Core is captured as a plain pointer because
        // the queue lives inside it: a shared one would let Core keep itself alive.
        core_->Post(After(config.loadDelay), [core = core_.get(), slot = slot_](Random& random) {
            const float failureRate = core->Config().loadFailureRate;
            if (random.Value() < failureRate) {
                core->events->Record("load_failed", slot->unitId);
                slot->Notify([](auto& h) {
                    if (h.onFailedToLoad)
                        h.onFailedToLoad();
                });
                return;
            }
            slot->loaded = true;
            core->events->Record("loaded", slot->unitId);
            slot->Notify([](auto& h) {
                if (h.onLoaded)
                    h.onLoaded();
            });
        });
    }

    bool IsLoaded() const override { return slot_->loaded; }

    void Show() override {
        // A loaded video is played once: showing spends it, whatever happens next.
        if (!slot_->loaded.exchange(false)) {
            core_->Post(Clock::now(), [slot = slot_](Random&) {
                slot->Notify([](auto& h) {
                    if (h.onFailedToShow)
                        h.onFailedToShow("no video is loaded");
                });
            });
            return;
        }
        core_->events->Record("show", slot_->unitId);
        core_->Post(Clock::now(), [core = core_.get(), slot = slot_](Random& random) {
            const LocalAdsConfig config = core->Config();
            std::string failure;
            if (random.Value() < config.showFailureRate) {
                failure = "the video could not be played";
            } else {
                // One video at a time is shown across all ads of the network. It is stored before
                // onOpening is called, so it can be played or finished by then.
                std::lock_guard lock(core->mutex);
                if (core->shown)
                    failure = "another video is playing";
                else {
                    core->shown = ShownVideo{slot->id, slot->unitId, config.videoSeconds};
                    core->shownSlot = slot;
                }
            }
            if (!failure.empty()) {
                core->events->Record("show_failed", slot->unitId, {{"message", failure}});
                slot->Notify([&](auto& h) {
                    if (h.onFailedToShow)
                        h.onFailedToShow(failure);
                });
                return;
            }
            core->events->Record("opening", slot->unitId);
            slot->Notify([](auto& h) {
                if (h.onOpening)
                    h.onOpening();
            });
        });
    }

private:
    std::shared_ptr<LocalAdsProvider::Core> core_;
    std::shared_ptr<Slot> slot_;
};

// A player's network should not fail on the same shows in every game: seed 0 takes one from the clock.
std::uint32_t SeedOf(std::uint32_t seed) {
    if (seed != 0)
        return seed;
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu);
}

}  // namespace

LocalAdsProvider::LocalAdsProvider(LocalAdsConfig config, std::shared_ptr<AdsEventLog> events)
    : core_(std::make_shared<Core>()) {
    core_->events = events ? std::move(events) : std::make_shared<AdsEventLog>();
    core_->config = config;
    core_->random.Seed(SeedOf(config.seed));
    // The thread starts last because it uses the events, config and random set above, and random
    // has no lock.
    core_->worker = std::thread([core = core_.get()] { core->Run(); });
}

// stop is set under the mutex so that the worker cannot miss it between its check and its wait. A
// job in progress is finished and those still queued are dropped. This must not run on the worker,
// which cannot join itself.
LocalAdsProvider::~LocalAdsProvider() {
    {
        std::lock_guard lock(core_->mutex);
        core_->stop = true;
    }
    core_->wake.notify_all();
    core_->worker.join();
}

void LocalAdsProvider::Initialize(std::function<void()> onComplete) {
    core_->Post(After(core_->Config().initDelay), [done = std::move(onComplete)](Random&) {
        if (done)
            done();
    });
}

std::unique_ptr<RewardedAd> LocalAdsProvider::CreateRewardedAd(const std::string& unitId) {
    auto slot = std::make_shared<Slot>();
    slot->unitId = unitId;
    {
        std::lock_guard lock(core_->mutex);
        slot->id = core_->nextId++;
    }
    return std::make_unique<LocalRewardedAd>(core_, std::move(slot));
}

LocalAdsConfig LocalAdsProvider::config() const {
    return core_->Config();
}

void LocalAdsProvider::SetConfig(const LocalAdsConfig& config) {
    bool reseed = false;
    {
        std::lock_guard lock(core_->mutex);
        reseed = config.seed != core_->config.seed;
        core_->config = config;
    }
    // The worker alone touches random, so the new seed travels as a job, and jobs due before it
    // still draw from the old sequence. Setting the same seed again does not restart the draws.
    if (reseed)
        core_->Post(Clock::now(), [seed = SeedOf(config.seed)](Random& random) { random.Seed(seed); });
}

std::optional<ShownVideo> LocalAdsProvider::shownVideo() const {
    std::lock_guard lock(core_->mutex);
    return core_->shown;
}

// Taking the video out under the lock lets one caller win: a second call for the same showing gets
// false and posts no second reward.
bool LocalAdsProvider::FinishShownVideo(bool completed) {
    std::shared_ptr<Slot> slot;
    {
        std::lock_guard lock(core_->mutex);
        if (!core_->shown)
            return false;
        core_->shown.reset();
        slot = core_->shownSlot.lock();
        core_->shownSlot.reset();
    }
    if (!slot)
        return true;  // its ad is gone: nobody is left to tell
    core_->Post(Clock::now(), [core = core_.get(), slot, completed](Random&) {
        if (completed) {
            core->events->Record("reward", slot->unitId);
            slot->Notify([](auto& h) {
                if (h.onUserEarnedReward)
                    h.onUserEarnedReward();
            });
        }
        core->events->Record(completed ? "closed" : "skipped", slot->unitId);
        slot->Notify([](auto& h) {
            if (h.onClosed)
                h.onClosed();
        });
    });
    return true;
}

std::thread::id LocalAdsProvider::workerThreadId() const {
    return core_->worker.get_id();
}

AdsEventLog& LocalAdsProvider::events() {
    return *core_->events;
}

}  // namespace Engine::Ads
