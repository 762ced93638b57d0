#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Modules::Game::Particles::DevelopmentBursts {

// What the P and T keys send off on the screens' particle pools: ten particles from one place on the
// overlay, 0.1 s apart, of honey and pollen (the currency and resource every zone has).
inline constexpr Engine::Vec2 kPosition{450, 100};
inline constexpr float kCircleRadius = 100;
inline constexpr float kSwarmRadius = 200;
inline constexpr int kCount = 10;
inline constexpr float kDelay = 0.1f;
inline constexpr std::int32_t kCurrencyId = 1;
inline constexpr double kCurrencyAmount = 1000;
inline constexpr std::int32_t kResourceId = 1;

}  // namespace Modules::Game::Particles::DevelopmentBursts
