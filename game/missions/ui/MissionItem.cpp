/*
 * Shows one mission as a row and sees that its reward is paid once the player collects it. Awake
 * looks up the services and subscribes, Start draws the row, and from then on change events redraw
 * it while Update keeps the time left current. A click only asks the manager to collect; the
 * manager answers with a collect event, and the row with the matching id pays, through a coin
 * swarm or straight to the balance. Services may be absent, so each use checks for null.
 */
#include "game/missions/ui/MissionItem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/screens/ScreenManager.h"
#include "framework/utilities/UnixTime.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/missions/managers/MissionManager.h"
#include "game/particles/CurrencyParticleSystem.h"
#include "game/ui/widgets/Show.h"
#include "game/workerzone/ui/Prices.h"
#include "game/workerzone/ui/RewardParticles.h"

namespace Modules::Game::Missions::UI {

using Framework::Services::ServiceContainer;
using Game::UI::Widgets::ShowText;

void MissionItem::Awake() {
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    missions_ = ServiceContainer::Get<Managers::MissionManager>();
    screens_ = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
    if (auto* missions = missions_.Get()) {
        // Not filtered by id: a change of any mission redraws this row from its own record. The
        // collect event is filtered, inside OnMissionCollect.
        missions->onMissionChange.Add([this](const Events::MissionChangeEvent&) { UpdateAll(); }, this);
        missions->onMissionCollect.Add([this](const Events::MissionCollectEvent& e) { OnMissionCollect(e); },
                                       this);
    }
    if (auto* button = collectButton.Get())
        button->onClick.Add([this] { CollectMission(); }, this);
}

void MissionItem::Start() {
    UpdateAll();
}

void MissionItem::Update() {
    UpdateTimeLeft();
}

void MissionItem::UpdateAll() {
    // The record and the definition are looked up afresh: a load or the console may replace them.
    const auto* missions = missions_.Get();
    // Type 0 merely stands in when there is no record; the check below then returns whatever the
    // definition lookup gave, and the row keeps what it last showed.
    const auto* data = missions != nullptr ? missions->FindMissionData(missionId) : nullptr;
    const auto* definition = missions != nullptr
                                 ? missions->FindMissionDefinition(data != nullptr ? data->missionType : 0)
                                 : nullptr;
    if (data == nullptr || definition == nullptr)
        return;
    // Without the localization service the key itself is shown.
    const auto text = [this](const std::string& key) {
        return localization_ ? localization_->GetLoca(key) : key;
    };
    ShowText(textTitle, text(definition->name));
    ShowText(textObjective, text(definition->description));
    Game::UI::Widgets::ShowSprite(imageThumbnail, definition->thumbnail);
    ShowText(textAmount, std::to_string(data->amount) + "/" + std::to_string(data->amountRequired));
    if (auto* bar = progressBar.Get()) {
        // A target of 0 would divide by zero and counts as reached, so the bar is full. Otherwise
        // 3 of 4 gives 0.75.
        const float share = data->amountRequired > 0
                                ? static_cast<float>(data->amount) / static_cast<float>(data->amountRequired)
                                : 1.0f;
        bar->SetProgress(std::clamp(share, 0.0f, 1.0f));
    }
    auto* button = collectButton.Get();
    WorkerZone::UI::ShowPrice(currencies_.Get(), button, missions->GetMissionReward(missionId),
                              missions->CanCollectMission(missionId));
    if (button != nullptr)
        ShowText(button->textLabel,
                 text(data->collected ? "popup.missions.collected" : "popup.missions.collect"));
    // No minute count is negative, so -1 makes the next call write the text even if the minutes
    // are unchanged.
    shownSecondsLeft_ = -1;
    UpdateTimeLeft();
}

void MissionItem::UpdateTimeLeft() {
    if (!textTimeLeft.Get())
        return;
    const auto* missions = missions_.Get();
    const auto* data = missions != nullptr ? missions->FindMissionData(missionId) : nullptr;
    if (data == nullptr)
        return;
    // Widened to 64 bits before subtracting and held at 0 once the end has passed.
    const std::int64_t left = std::max<std::int64_t>(
        static_cast<std::int64_t>(data->timeEnd) - Framework::Utilities::UnixTime::now(), 0);
    // With 61 seconds left this gives 2, with 60 or 1 it gives 1. The cached value is in minutes
    // as well, so the per-frame call rewrites the text only when the minute changes. 3700 seconds
    // become 62 minutes, shown as 1 hour and 2 minutes.
    const auto leftMinutes = static_cast<std::int32_t>((left + 59) / 60);  // rounded up: 0 only when over
    if (leftMinutes == shownSecondsLeft_)
        return;
    shownSecondsLeft_ = leftMinutes;
    if (!localization_) {
        ShowText(textTimeLeft, std::to_string(leftMinutes) + " min");
        return;
    }
    // A mission whose day is over stays until the next start drops it.
    ShowText(textTimeLeft, leftMinutes == 0 ? localization_->GetLoca("popup.missions.expired")
                                            : localization_->GetLoca("popup.missions.time_left",
                                                                     {{"hours", leftMinutes / 60},
                                                                      {"minutes", leftMinutes % 60}}));
}

// Pays nothing itself: the reward arrives with the collect event, handled in OnMissionCollect.
void MissionItem::CollectMission() {
    auto* missions = missions_.Get();
    if (missions != nullptr && missions->CanCollectMission(missionId))
        missions->CollectMission(missionId);
}

Particles::CurrencyParticleSystem* MissionItem::FindParticleSystem() const {
    const auto* screens = screens_.Get();
    if (screens == nullptr)
        return nullptr;
    // A screen counts only while it is active in the hierarchy and has a particle system at or
    // below its object; otherwise the search moves on.
    const auto usable =
        [](Framework::UI::Screens::ScreenBehaviour* screen) -> Particles::CurrencyParticleSystem* {
        if (screen == nullptr || !screen->gameObject().activeInHierarchy())
            return nullptr;
        return screen->gameObject().GetComponentInChildren<Particles::CurrencyParticleSystem>();
    };
    if (auto* pool = usable(screens->Find(kWorldMapScreenId)))
        return pool;
    // Takes the first usable screen in list order. Null is a regular result, which the caller
    // answers by crediting directly.
    for (auto* screen : screens->screens()) {
        if (auto* pool = usable(screen))
            return pool;
    }
    return nullptr;
}

void MissionItem::OnMissionCollect(const Events::MissionCollectEvent& e) {
    // Every subscribed row hears of every collected mission. Without this check five rows would
    // pay one reward five times.
    if (e.missionId != missionId)
        return;
    if (Particles::CurrencyParticleSystem* pool = FindParticleSystem()) {
        const auto* rect = imageThumbnail.Get() != nullptr
                               ? imageThumbnail->gameObject().GetComponent<Engine::RectTransform>()
                               : nullptr;
        // Without a thumbnail the swarm starts at the layer's zero point, so the reward is still
        // carried.
        const Engine::Vec2 at = rect != nullptr
                                    ? WorkerZone::UI::PointInLayer(*pool, rect->screenRect().Center())
                                    : Engine::Vec2{};
        // The swarm carries the whole reward, so the return is needed to keep it from being
        // credited a second time below.
        pool->SpawnSwarm(at, kRewardRadius, kRewardParticles, kRewardDelay, e.reward);
        return;
    }
    // The mission is marked collected already: without coins to carry the reward it is paid at once, never
    // lost.
    if (auto* currencies = currencies_.Get())
        currencies->Credit(e.reward);
}

APIARY_REGISTER_COMPONENT(MissionItem);

}  // namespace Modules::Game::Missions::UI
