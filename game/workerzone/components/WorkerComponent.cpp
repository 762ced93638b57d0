#include "game/workerzone/components/WorkerComponent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utilities/ListHelper.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/dataobjects/WorkerData.h"
#include "game/workerzone/dataobjects/WorkerDefinition.h"
#include "game/workerzone/managers/WorkerManager.h"

namespace Modules::Game::WorkerZone::Components {

namespace {

// Closer than this to its base the worker counts as home without having touched it.
constexpr float kArrivedDistance = 1;
// The slowest a worker flies, so that a zone without a level row still gets its deliveries.
constexpr float kMinSpeed = 1;
// A trip ends after this many generators even when the worker has room left.
constexpr std::size_t kMaxGeneratorsPerTrip = 3;
// The most the bee's picture leans into a climb or a dive, in degrees.
constexpr float kMaxTilt = 30;

Engine::Vec2 MoveTowards(Engine::Vec2 from, Engine::Vec2 to, float maxDistance) {
    const Engine::Vec2 delta = to - from;
    const float distance = delta.Length();
    if (distance <= maxDistance || distance == 0)
        return to;
    return from + delta / distance * maxDistance;
}

// Degrees from `from` to `to`, counter-clockwise positive; 0 when either has no direction.
float SignedAngle(Engine::Vec2 from, Engine::Vec2 to) {
    if (from.SqrLength() == 0 || to.SqrLength() == 0)
        return 0;
    return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * 180.0f /
           std::numbers::pi_v<float>;
}

}  // namespace

void WorkerComponent::Awake() {
    workerManager_ = Framework::Services::ServiceContainer::Get<Managers::WorkerManager>();
    if (const Engine::GameObject* model = BeeModel.Get())
        BeeModelBasePosition = model->transform().localPosition();
    CurrentWiggle = 0;
    wiggleStep_ = 0;
}

void WorkerComponent::Start() {
    if (const Engine::GameObject* parent = gameObject().parent())
        zone_ = parent->GetComponent<WorkerZoneComponent>();
    const DataObjects::WorkerData* data = Record();
    workerType_ = data != nullptr ? std::optional(data->workerType) : std::nullopt;
    state_ = WorkerState::Idle;
    timeNext_ = Now() + idleDuration;
}

double WorkerComponent::Now() const {
    return world().time().time;
}

DataObjects::WorkerData* WorkerComponent::Record() const {
    const Managers::WorkerManager* workers = workerManager_.Get();
    return workers != nullptr ? workers->GetWorkerData(zoneId, workerId) : nullptr;
}

const DataObjects::WorkerDefinition* WorkerComponent::definition() const {
    const Managers::WorkerManager* workers = workerManager_.Get();
    return workers != nullptr && workerType_ ? workers->FindWorkerDefinition(*workerType_) : nullptr;
}

double WorkerComponent::load() const {
    const DataObjects::WorkerData* data = Record();
    return data != nullptr ? data->load : 0;
}

void WorkerComponent::Update() {
    const double now = Now();
    if (state_ == WorkerState::Idle && timeNext_ < now)
        StartCollecting();
    if (state_ == WorkerState::Loading && timeNext_ < now)
        FinishLoading();
    if (state_ == WorkerState::Emptying && timeNext_ < now) {
        Managers::WorkerManager* workers = workerManager_.Get();
        const WorkerZoneComponent* zone = zone_.Get();
        const BaseComponent* base = targetBase_.Get();
        if (workers != nullptr && zone != nullptr && base != nullptr)
            workers->UnloadWorker(zone->zoneId(), workerId, base->baseId);
        StartCollecting();
    }

    switch (state_) {
        case WorkerState::Collecting:
            if (const GeneratorComponent* generator = targetGenerator_.Get()) {
                Engine::GameObject* model = BeeModel.Get();
                FlyTowards(generator->position(), model);
                Wiggle(model);
            }
            break;
        case WorkerState::Returning:
            if (const BaseComponent* base = targetBase_.Get()) {
                if (Engine::Vec2::Distance(position(), base->position()) < kArrivedDistance) {
                    // Home without touching the base: nothing is delivered, the load waits for the next trip.
                    state_ = WorkerState::Idle;
                    timeNext_ = now + idleDuration;
                } else {
                    Engine::GameObject* model = BeeModel.Get();
                    Wiggle(model);
                    FlyTowards(base->position(), model);
                }
            }
            break;
        case WorkerState::Idle:
        case WorkerState::Loading:
        case WorkerState::Emptying:
            break;
    }
}

void WorkerComponent::OnTriggerEnter2D(Engine::Collider2D& other) {
    const Engine::GameObject& object = other.gameObject();
    if (object.GetComponent<BaseComponent>() != nullptr && state_ == WorkerState::Returning) {
        state_ = WorkerState::Emptying;
        timeNext_ = Now() + emptyingDuration;
    } else if (GeneratorComponent* generator = object.GetComponent<GeneratorComponent>();
               generator != nullptr && state_ == WorkerState::Collecting) {
        // Whichever generator it ran into, even one it was not heading for.
        state_ = WorkerState::Loading;
        targetGenerator_ = generator;
        timeNext_ = Now() + loadingDuration;
    }
}

void WorkerComponent::StartCollecting() {
    if (const DataObjects::WorkerData* data = Record()) {
        const Managers::WorkerManager::WorkerValues values =
            workerManager_->GetWorkerValues(zoneId, data->workerType);
        idleIncome_ = values.idleIncome;
        capacity_ = values.capacity;
        speed_ = std::max(values.speed, kMinSpeed);
    }
    targetBase_.Reset();
    targetGenerator_.Reset();

    GeneratorComponent* next = ChooseGenerator();
    if (next != nullptr &&
        (state_ == WorkerState::Idle || state_ == WorkerState::Loading || state_ == WorkerState::Emptying)) {
        state_ = WorkerState::Collecting;
        targetGenerator_ = next;
        generatorsVisited_.emplace_back(next);
    } else {
        StartReturning();
    }
}

GeneratorComponent* WorkerComponent::ChooseGenerator() const {
    const WorkerZoneComponent* zone = zone_.Get();
    const Managers::WorkerManager* workers = workerManager_.Get();
    if (zone == nullptr || workers == nullptr)
        return nullptr;
    const Managers::IWorkerTargets& targets = workers->targets();
    const Engine::Vec2 here = position();
    // This trip's generators, looked at once rather than for every generator in the zone.
    visitedScratch_.clear();
    for (const auto& ref : generatorsVisited_) visitedScratch_.push_back(ref.Get());
    const auto wasVisited = [this](const GeneratorComponent* generator) {
        return std::find(visitedScratch_.begin(), visitedScratch_.end(), generator) != visitedScratch_.end();
    };
    std::vector<GeneratorComponent*>& eligible = zone->scratch();
    eligible.clear();
    for (const auto& ref : zone->generators()) {
        GeneratorComponent* generator = ref.Get();
        if (WorkerZoneComponent::IsListed(generator) &&
            Engine::Vec2::Distance(generator->position(), here) < searchRadius && !wasVisited(generator))
            eligible.push_back(generator);
    }
    targets.KeepCollectable(zone->zoneId(), eligible);
    // Uniform among the eligible, with one draw: no preference for near or full generators.
    if (eligible.empty())
        return nullptr;
    if (eligible.size() == 1)
        return eligible.front();
    const int pick =
        Framework::Utilities::ListHelper::rng().Range(0, static_cast<int>(eligible.size()));
    return eligible[static_cast<std::size_t>(pick)];
}

void WorkerComponent::StartReturning() {
    state_ = WorkerState::Returning;
    targetGenerator_.Reset();
    generatorsVisited_.clear();
    // Always the zone's first base, whichever is nearer. Without a base the worker stays where it is.
    const WorkerZoneComponent* zone = zone_.Get();
    targetBase_ = zone != nullptr ? zone->FindBase() : nullptr;
}

void WorkerComponent::FinishLoading() {
    GeneratorComponent* generator = targetGenerator_.Get();
    DataObjects::WorkerData* data = Record();
    if (generator != nullptr && data != nullptr) {
        Managers::IWorkerTargets& targets = workerManager_->targets();
        // At most one second's idle income per visit and never more than the room left. A worker that
        // carries more than its capacity (its level row went missing) takes nothing rather than give back.
        const double bite = std::max(
            std::min(std::min(capacity_ - data->load, idleIncome_), targets.GetAmount(*generator)), 0.0);
        data->load += bite;
        targets.SubtractAmount(*generator, bite);
    }
    if (load() >= capacity_ || generatorsVisited_.size() >= kMaxGeneratorsPerTrip)
        StartReturning();
    else
        StartCollecting();
}

void WorkerComponent::FlyTowards(Engine::Vec2 target, Engine::GameObject* model) {
    const Engine::Vec2 from = position();
    const Engine::Vec2 next = MoveTowards(from, target, speed_ * world().time().deltaTime);
    transform().SetPosition({next.x, next.y, 0});
    const Engine::Vec2 ahead = target - next;
    // Straight on towards the same target from where the last frame left it: the heading is the same, so
    // its angles are worked out once per leg rather than every frame. Anything that moved the bee meanwhile
    // (or its zone) makes it work them out afresh.
    const bool sameLeg = heading_.held && target == heading_.target && from == heading_.at;
    if (!sameLeg || !(ahead.SqrLength() > 0))
        heading_.rotation = SignedAngle({0, 1}, ahead.Normalized());
    transform().SetRotation(heading_.rotation);
    Face(ahead, sameLeg, model);
    heading_.held = ahead.SqrLength() > 0;
    heading_.target = target;
    heading_.at = position();
}

void WorkerComponent::Face(Engine::Vec2 direction, bool sameHeading, Engine::GameObject* model) {
    if (model == nullptr)
        return;
    // On arrival there is no direction: the bee keeps the look it had.
    if (!sameHeading && direction.SqrLength() > 0) {
        facingLeft_ = direction.x < 0;
        const float climb =
            std::atan2(direction.y, std::fabs(direction.x)) * 180.0f / std::numbers::pi_v<float>;
        const float tilt = std::clamp(climb, -kMaxTilt, kMaxTilt);
        modelRotation_ = facingLeft_ ? -tilt : tilt;
    }
    // The model undoes the flight's turn of the bee's object, so it stays upright whatever the heading.
    model->transform().SetRotation(modelRotation_);
    // The model's picture, found once and looked for again only once it is gone.
    Engine::SpriteRenderer* picture = picture_.Get();
    if (picture == nullptr || &picture->gameObject() != model) {
        picture = model->GetComponent<Engine::SpriteRenderer>();
        picture_ = picture;
    }
    if (picture != nullptr)
        picture->flipX = facingLeft_;
}

void WorkerComponent::Wiggle(Engine::GameObject* model) {
    CurrentWiggle += WiggleSpeed;
    ++wiggleStep_;
    if (CurrentWiggle >= WiggleMax) {
        CurrentWiggle = 0;
        wiggleStep_ = 0;
        WiggleMultiplier = WiggleMultiplierConstant +
                           Engine::Random::Shared().Range(-WiggleMultiplierRange, WiggleMultiplierRange);
    }
    const WorkerZoneComponent* zone = zone_.Get();
    wiggleOffset_ = zone != nullptr ? zone->WobbleSine(wiggleStep_, CurrentWiggle)
                                    : std::sin(CurrentWiggle * std::numbers::pi_v<float>);
    if (model != nullptr)
        model->transform().SetLocalPosition(BeeModelBasePosition +
                                            Engine::Vec3{wiggleOffset_ * WiggleMultiplier, 0, 0});
}

APIARY_REGISTER_COMPONENT(WorkerComponent);

}  // namespace Modules::Game::WorkerZone::Components
