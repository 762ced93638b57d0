#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ObjectRef.h"

namespace Engine {
class SpriteRenderer;
}

namespace Modules::Game::WorkerZone::DataObjects {
struct WorkerData;
struct WorkerDefinition;
}  // namespace Modules::Game::WorkerZone::DataObjects

namespace Modules::Game::WorkerZone::Managers {
class WorkerManager;
}

namespace Modules::Game::WorkerZone::Components {

class BaseComponent;
class GeneratorComponent;
class WorkerZoneComponent;

enum class WorkerState {
    Idle = 0,
    Collecting = 1,  // flying to a generator
    Loading = 2,
    Returning = 3,  // flying to the base
    Emptying = 4,
};

// One worker bee of a shown zone; the zone sets its ids when it spawns it. It rests, flies to randomly
// chosen generators that hold goods, takes a bite at each (up to three per trip, until full), flies back to
// the zone's first base and delivers there. Touches are the engine's trigger reports between the bee's
// trigger and the colliders of generators and bases. Only the load is saved; the flight starts afresh every
// time the zone is shown.
class WorkerComponent : public Engine::Component {
public:
    std::int32_t zoneId = 0;
    std::int32_t workerId = 0;

    // The farthest a generator may be to be chosen.
    float searchRadius = 500;
    float idleDuration = 0.5f;
    float loadingDuration = 0.5f;
    float emptyingDuration = 0.5f;

    // Visual wobble of the bee model, sideways in its local space; authored per template.
    Engine::ObjectRef<Engine::GameObject> BeeModel;
    float WiggleMax = 2;
    float WiggleSpeed = 0.05f;
    float WiggleMultiplier = 0.1f;
    float WiggleMultiplierConstant = 0.1f;
    float WiggleMultiplierRange = 0.05f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    Engine::Vec2 position() const { return transform().position().xy(); }
    // Keeps z.
    void SetPosition(Engine::Vec2 p) { transform().SetPosition({p.x, p.y, transform().position().z}); }

    WorkerState state() const { return state_; }
    bool isIdle() const { return state_ == WorkerState::Idle; }
    bool isCollecting() const { return state_ == WorkerState::Collecting; }
    bool isLoading() const { return state_ == WorkerState::Loading; }
    bool isReturning() const { return state_ == WorkerState::Returning; }
    bool isEmptying() const { return state_ == WorkerState::Emptying; }

    // The generators of the current trip, in visiting order.
    const std::vector<Engine::Ref<GeneratorComponent>>& generatorsVisited() const {
        return generatorsVisited_;
    }
    GeneratorComponent* targetGenerator() const { return targetGenerator_.Get(); }
    BaseComponent* targetBase() const { return targetBase_.Get(); }
    double timeNext() const { return timeNext_; }
    // Working values, refreshed whenever the worker sets out for a generator.
    double idleIncome() const { return idleIncome_; }
    double capacity() const { return capacity_; }
    float speed() const { return speed_; }
    // Its type's definition, looked up by the type its record had when it started.
    const DataObjects::WorkerDefinition* definition() const;
    // What it carries (its saved record's load); 0 without a record.
    double load() const;

    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
        v("workerId", workerId);
        v("searchRadius", searchRadius);
        v("idleDuration", idleDuration);
        v("loadingDuration", loadingDuration);
        v("emptyingDuration", emptyingDuration);
        v("BeeModel", BeeModel);
        v("WiggleMax", WiggleMax);
        v("WiggleSpeed", WiggleSpeed);
        v("WiggleMultiplier", WiggleMultiplier);
        v("WiggleMultiplierConstant", WiggleMultiplierConstant);
        v("WiggleMultiplierRange", WiggleMultiplierRange);
    }

private:
    double Now() const;
    void StartCollecting();
    void StartReturning();
    void FinishLoading();
    GeneratorComponent* ChooseGenerator() const;
    // Towards `target` by at most one frame's flight, facing it.
    // `model` is BeeModel as found this frame (null without one), passed on to spare a second look.
    void FlyTowards(Engine::Vec2 target, Engine::GameObject* model);
    // The model's look: its picture (drawn facing right) mirrored when the bee flies left, upright but for a
    // slight lean into a climb or a dive.
    // With `sameHeading` the direction is the last frame's, and so is the look.
    void Face(Engine::Vec2 direction, bool sameHeading, Engine::GameObject* model);
    void Wiggle(Engine::GameObject* model);
    // Looked up each time: a document replaced as a whole (the console's state.set) must not leave it
    // dangling.
    DataObjects::WorkerData* Record() const;

    Engine::Ref<Managers::WorkerManager> workerManager_;
    Engine::Ref<Engine::SpriteRenderer> picture_;
    Engine::Ref<WorkerZoneComponent> zone_;
    // Its record's type when it started (none without a record): the definition is looked up by it, never
    // kept.
    std::optional<std::int32_t> workerType_;

    WorkerState state_ = WorkerState::Idle;
    std::vector<Engine::Ref<GeneratorComponent>> generatorsVisited_;
    mutable std::vector<const GeneratorComponent*> visitedScratch_;  // the choice's copy of the above
    double timeNext_ = 0;
    Engine::Ref<BaseComponent> targetBase_;
    Engine::Ref<GeneratorComponent> targetGenerator_;
    double idleIncome_ = 0;
    double capacity_ = 0;
    float speed_ = 10;

    Engine::Vec3 BeeModelBasePosition;
    float CurrentWiggle = 0;
    std::size_t wiggleStep_ = 0;  // steps since CurrentWiggle last started from 0
    float wiggleOffset_ = 0;
    bool facingLeft_ = false;
    float modelRotation_ = 0;  // world degrees
    // The last frame's flight: its target, where it left the bee and the bee's heading (world degrees).
    struct Heading {
        bool held = false;
        Engine::Vec2 target;
        Engine::Vec2 at;
        float rotation = 0;
    };
    Heading heading_;
};

}  // namespace Modules::Game::WorkerZone::Components
