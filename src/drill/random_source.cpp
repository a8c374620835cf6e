// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/random_source.h"

#include <chrono>

namespace sumbreeze {

EngineRandom::EngineRandom()
    : EngineRandom(static_cast<std::uint32_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

EngineRandom::EngineRandom(std::uint32_t seed) : engine_(seed) {}

float EngineRandom::draw() {
  constexpr float kTwoToMinus24 = 1.0f / 16777216.0f;
  // The shift keeps the engine's top 24 bits; the largest draw is (2^24-1)/2^24, just under 1.
  return static_cast<float>(engine_() >> 8) * kTwoToMinus24;
}

}  // namespace sumbreeze
