// SPDX-License-Identifier: GPL-3.0-or-later
// A random source that hands out a given list of draws, for replaying a
// problem draw by draw. Taking a draw more than the list holds fails the
// test at once; `remaining()` tells whether a rule took too few.
#pragma once

#include <QMetaType>
#include <QTest>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "drill/random_source.h"

namespace sumbreeze::test {

class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<float> draws) : draws_(draws) {}

  void script(std::initializer_list<float> draws) {
    draws_.assign(draws);
    next_ = 0;
  }
  void append(float draw) { draws_.push_back(draw); }

  float draw() override;

  std::size_t taken() const { return next_; }
  std::size_t remaining() const { return draws_.size() - next_; }

 private:
  std::vector<float> draws_;
  std::size_t next_ = 0;
};

// Hands out the draws it was queued, in order, and then 0.5 for the
// commands whose problems a test does not look at: for window tests that run
// many commands and check the problems of a few.
class QueuedRandom final : public RandomSource {
 public:
  void queue(const std::vector<float>& draws);
  float draw() override;
  std::size_t queued() const { return draws_.size(); }

 private:
  std::deque<float> draws_;
};

}  // namespace sumbreeze::test

// A list of draws as a column of a data-driven test.
Q_DECLARE_METATYPE(std::vector<float>)
