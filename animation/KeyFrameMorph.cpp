#include "animation/KeyFrameMorph.h"

#include <atomic>

namespace {

std::atomic<IKeyFrameMorph*> s_morphEngine{nullptr};

} // namespace

namespace KeyFrameMorph {

void Install(IKeyFrameMorph* engine) { s_morphEngine.store(engine); }

IKeyFrameMorph* Get() { return s_morphEngine.load(); }

} // namespace KeyFrameMorph
