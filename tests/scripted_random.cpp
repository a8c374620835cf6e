// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' random sources (scripted_random.h), compiled once for every test
// program.
#include "scripted_random.h"

namespace sumbreeze::test {

float ScriptedRandom::draw() {
  if (next_ >= draws_.size()) {
    QTest::qFail("a rule took one draw more than scripted", __FILE__, __LINE__);
    throw std::out_of_range("no scripted draw left");
  }
  return draws_[next_++];
}

void QueuedRandom::queue(const std::vector<float>& draws) {
  draws_.insert(draws_.end(), draws.begin(), draws.end());
}

float QueuedRandom::draw() {
  if (draws_.empty()) return 0.5f;
  const float next = draws_.front();
  draws_.pop_front();
  return next;
}

}  // namespace sumbreeze::test
