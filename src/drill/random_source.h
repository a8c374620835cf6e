// SPDX-License-Identifier: GPL-3.0-or-later
// Where the problem generator gets its random draws from.
#pragma once

#include <cstdint>
#include <random>

namespace sumbreeze {

// A source of draws r, uniform, single precision, 0 <= r < 1. The rules take
// draws from it in a fixed order, so a scripted source can replay any problem.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual float draw() = 0;
};

// The program's source: a standard engine seeded from the clock, so that every
// run gives a different sequence of problems. A draw is 24 random bits times
// 2^-24, which a float holds exactly and which can never reach 1.
class EngineRandom final : public RandomSource {
 public:
  EngineRandom();                             // seeded from the clock
  explicit EngineRandom(std::uint32_t seed);  // a fixed sequence, for tests
  float draw() override;

 private:
  std::mt19937 engine_;
};

}  // namespace sumbreeze
