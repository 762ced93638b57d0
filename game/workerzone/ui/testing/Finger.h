#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/currency/managers/CurrencyManager.h"

namespace Modules::Game::Testing {

// What the popup tests of a worker zone do as a player would: a finger pressed in one frame and lifted in
// the next, through the app's pointer path.
inline void TapAt(Engine::World& world, Engine::Vec2 point, float frame) {
    auto& input = world.System<Engine::Input>();
    input.InjectMouseMove(point);
    input.InjectMouseButton(Engine::Input::kLeftButton, true, point);
    world.Step(frame);
    input.InjectMouseButton(Engine::Input::kLeftButton, false, point);
    world.Step(frame);
}

// Where a finger taps a control: the centre of its rectangle on the screen.
inline Engine::Vec2 CenterOf(const Engine::Component& control) {
    const auto* rect = control.gameObject().GetComponent<Engine::RectTransform>();
    EXPECT_NE(rect, nullptr) << control.gameObject().Path();
    return rect != nullptr ? rect->screenRect().Center() : Engine::Vec2{};
}

// Brings a balance to an amount by a credit or a debit, as the arrangement of a test.
inline void SetBalance(Currency::Managers::CurrencyManager& currencies, std::int32_t currencyId,
                       double amount) {
    const double now = currencies.GetAmount(currencyId);
    if (amount > now)
        currencies.Credit(currencyId, amount - now);
    else
        EXPECT_TRUE(currencies.Debit(currencyId, now - amount));
}

}  // namespace Modules::Game::Testing
