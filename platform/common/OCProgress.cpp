/*
 * Keeps a chain of nested progresses, linked both ways by plain pointers that own nothing.
 * Operations first look for their target down the active children, change its range or position,
 * and then show the result on the taskbar if the progress they were called on mirrors there.
 * Positions are read the other way: each child scales its own position into the slice its parent
 * gave it. Detaching, by call or by destructor, clears the links on both sides and can turn the
 * slice into a plain advance of the parent.
 */
#include "platform/common/OCProgress.h"

#include "platform/common/OCTaskbarList.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <limits>

namespace {

int progressClampInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint64 progressClampInt64(__int128 value)
{
    constexpr __int128 kLow = std::numeric_limits<qint64>::min();
    constexpr __int128 kHigh = std::numeric_limits<qint64>::max();
    return static_cast<qint64>(std::clamp(value, kLow, kHigh));
}

} // namespace

OCProgress::OCProgress() = default;

OCProgress::~OCProgress()
{
    // A child that outlives its parent must not reach back into it.
    if (m_child)
        m_child->m_parent = nullptr;
    // detachChild also clears this object's m_parent, so neither side keeps a pointer to the
    // other.
    if (m_parent && m_parent->m_child == this)
        m_parent->detachChild(true);
    if (m_mirrorTaskbar)
        OCTaskbarList::Shared().SetProgressState(OCTaskbarList::TBPF_NOPROGRESS);
}

// ---- Child slices ----

OCProgress* OCProgress::SetChild(OCProgress* child, int steps)
{
    OCProgress* node = deepestActive();
    // Refusing a progress from the chain above keeps the chain free of cycles, on which
    // deepestActive would never end.
    if (!OC_VERIFY(child && !child->m_parent && !node->isSelfOrAbove(child)))
        return nullptr;
    // An inactive child may still hang here; it is replaced without credit for its slice.
    if (node->m_child)
        node->m_child->m_parent = nullptr;
    node->m_child = child;
    node->m_childSteps = steps;
    node->m_childActive = true;
    child->m_parent = node;
    return node;
}

void OCProgress::UnsetChild(bool credit)
{
    OCProgress* node = deepestActive();
    if (node->m_parent)
        node->m_parent->detachChild(credit);
}

void OCProgress::SetChildActive(bool on)
{
    OCProgress* node = (m_childActive && m_child) ? m_child->GetTarget() : this;
    if (node)
        node->m_childActive = on;
}

// ---- Range and position ----

void OCProgress::Reset()
{
    OCProgress* target = GetTarget();
    if (!target)
        return;
    target->m_pos = target->m_min;
    mirror(*target, 0);
}

void OCProgress::InitAsPercent(bool mirrorToTaskbar)
{
    Init(0, 100, 1, mirrorToTaskbar);
}

void OCProgress::Init(int minimum, int maximum, int step, bool mirrorToTaskbar)
{
    OCProgress* target = GetTarget();
    if (!target)
        return;
    target->m_min = minimum;
    target->m_max = maximum;
    target->m_step = step;
    target->m_pos = minimum;
    if (!mirrorToTaskbar)
        return;
    // The flag belongs to the progress that was called, not to the target, and takes the taskbar's
    // answer: after a refusal, later calls leave the taskbar alone.
    m_mirrorTaskbar = OCTaskbarList::Shared().SetProgressState(OCTaskbarList::TBPF_NORMAL);
    mirror(*target, 0);
}

void OCProgress::AddSteps(int count)
{
    OCProgress* target = GetTarget();
    if (!target)
        return;
    // With a maximum of 100 and a step of 5, four more steps give 120. The sum is made in 64 bits
    // and cut to int.
    target->m_max = progressClampInt(qint64(target->m_max) + qint64(count) * target->m_step);
    mirror(*target, qint64(target->m_pos) - target->m_min);
}

void OCProgress::Begin()
{
    Reset();
}

void OCProgress::End()
{
    OCProgress* target = GetTarget();
    if (!target)
        return;
    target->m_pos = target->m_max;
    mirror(*target, qint64(target->m_max) - target->m_min);
}

void OCProgress::Step()
{
    if (OCProgress* target = GetTarget())
        Inc(target->m_step);
}

void OCProgress::Inc(int amount)
{
    OCProgress* target = GetTarget();
    if (!target)
        return;
    // Added in 64 bits so that a sum beyond int can't wrap before the comparison: 95 plus 10 with
    // a maximum of 100 ends at 100.
    const qint64 next = target->GetPosition() + amount;
    target->SetValue(next < target->m_max ? progressClampInt(next) : target->m_max);
}

bool OCProgress::Disable(bool all)
{
    OCProgress* node = (m_childActive && m_child) ? m_child->GetTarget() : this;
    if (!node)
        return false;
    // The count can fall below 0: two calls from 1 give -1, and a single Enable then reaches just
    // 0, still disabled. Enable with reset goes straight to 1.
    node->m_enableCount = all ? 0 : node->m_enableCount - 1;
    if (m_mirrorTaskbar)
        OCTaskbarList::Shared().SetProgressState(OCTaskbarList::TBPF_PAUSED);
    return node->m_enableCount > 0;
}

bool OCProgress::Enable(bool reset)
{
    OCProgress* node = enableNode();
    node->m_enableCount = reset ? 1 : node->m_enableCount + 1;
    if (m_mirrorTaskbar)
        OCTaskbarList::Shared().SetProgressState(OCTaskbarList::TBPF_NORMAL);
    return node->m_enableCount > 0;
}

void OCProgress::SetMin(int value)
{
    if (OCProgress* target = GetTarget())
        target->m_min = value;
}

void OCProgress::SetMax(int value)
{
    if (OCProgress* target = GetTarget())
        target->m_max = value;
}

void OCProgress::SetStep(int value)
{
    if (OCProgress* target = GetTarget())
        target->m_step = value;
}

void OCProgress::SetValue(int value)
{
    OCProgress* target = GetTarget();
    if (!target)
        return;
    target->m_pos = std::min(value, target->m_max);
    mirror(*target, qint64(target->m_pos) - target->m_min);
}

// ---- Positions ----

qint64 OCProgress::GetPosition() const
{
    if (!m_child)
        return m_pos;
    // Example: at position 20 with step 10, a child given 3 steps has a span of 30. Halfway
    // through its range it adds 15, so the overall position is 35.
    return progressClampInt64(__int128(m_pos) + m_child->GetScaledPosition(qint64(m_childSteps) * m_step));
}

qint64 OCProgress::GetScaledPosition(qint64 span) const
{
    const qint64 width = qint64(m_max) - m_min;
    // An empty or reversed range would otherwise divide by zero or turn the sign.
    const qint64 divisor = width >= 2 ? width : 1;
    const qint64 childShare = m_child ? m_child->GetScaledPosition(qint64(m_childSteps) * m_step) : 0;
    // Multiplying before dividing keeps small shares from vanishing, and 128 bits hold the product
    // of two large 64-bit factors.
    return progressClampInt64(__int128(span) * (__int128(m_pos) + childShare - m_min) / divisor);
}

OCProgress* OCProgress::GetTarget(bool force)
{
    if (!force && m_enableCount <= 0)
        return nullptr;
    // force isn't handed down, so a disabled child still gives null.
    if (m_childActive && m_child)
        return m_child->GetTarget(false);
    return this;
}

// ---- Helpers ----

OCProgress* OCProgress::deepestActive()
{
    OCProgress* node = this;
    while (node->m_childActive && node->m_child)
        node = node->m_child;
    return node;
}

OCProgress* OCProgress::enableNode()
{
    if (!m_childActive || !m_child)
        return this;
    OCProgress* node = m_child;
    // Stops at a disabled node, which GetTarget can't reach, so that Enable can bring it back.
    while (node->m_enableCount > 0 && node->m_childActive && node->m_child)
        node = node->m_child;
    return node;
}

bool OCProgress::isSelfOrAbove(const OCProgress* node) const
{
    for (const OCProgress* p = this; p; p = p->m_parent) {
        if (p == node)
            return true;
    }
    return false;
}

void OCProgress::detachChild(bool credit)
{
    // Credits the full slice however far the child came: position 20 with 3 steps of 10 becomes
    // 50. It must precede the reset of m_childSteps below.
    if (credit)
        m_pos = progressClampInt(m_pos + qint64(m_childSteps) * m_step);
    if (m_child)
        m_child->m_parent = nullptr;
    m_child = nullptr;
    m_childActive = false;
    m_childSteps = 0;
}

void OCProgress::mirror(const OCProgress& target, qint64 completed) const
{
    // Completed and total both count from the target's minimum, so an active child shows its own
    // range, not its share of the parent's.
    if (m_mirrorTaskbar)
        OCTaskbarList::Shared().SetProgressValue(completed, qint64(target.m_max) - target.m_min);
}
