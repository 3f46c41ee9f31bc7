#include "platform/common/OCProgress.h"

#include <atomic>

namespace {

std::atomic<OCProgress::Observer> g_observer {nullptr};

} // namespace

OCProgress::OCProgress(QString text) : m_text(std::move(text)) {}

OCProgress::~OCProgress()
{
    if (m_active)
        End();
}

void OCProgress::SetRange(qint64 low, qint64 high)
{
    m_low = low;
    m_high = qMax(low, high);
    m_pos = qBound(m_low, m_pos, m_high);
}

void OCProgress::Begin()
{
    m_pos = m_low;
    m_children.clear();
    m_active = true;
    Notify(Event::Began);
}

void OCProgress::End()
{
    while (!m_children.empty())
        UnsetChild();
    m_active = false;
    Notify(Event::Ended);
}

void OCProgress::StepIt()
{
    Advance(m_step);
}

void OCProgress::Advance(qint64 count)
{
    if (m_children.empty()) {
        m_pos = qBound(m_low, m_pos + count, m_high);
    } else {
        Slice& slice = m_children.back();
        slice.pos = qBound(slice.low, slice.pos + count, slice.high);
    }
    Notify(Event::Moved);
}

void OCProgress::SetChild(qint64 span, qint64 low, qint64 high)
{
    Slice slice;
    slice.start = GetPosition();
    slice.span = qMax<qint64>(0, span);
    slice.low = low;
    slice.high = high < low ? low + slice.span : high;
    slice.pos = low;
    // A slice inside a slice covers outer units in proportion to its parent's.
    if (!m_children.empty()) {
        const Slice& parent = m_children.back();
        const qint64 width = qMax<qint64>(1, parent.high - parent.low);
        slice.span = parent.span * slice.span / width;
    }
    m_children.push_back(slice);
}

void OCProgress::UnsetChild()
{
    if (m_children.empty())
        return;
    const Slice slice = m_children.back();
    m_children.pop_back();
    if (m_children.empty()) {
        m_pos = qBound(m_low, slice.start + slice.span, m_high);
    } else {
        // The parent slice moves by the child's share of its own range.
        Slice& parent = m_children.back();
        const qint64 width = qMax<qint64>(1, parent.high - parent.low);
        const qint64 outerPerUnit = qMax<qint64>(1, parent.span / width);
        parent.pos = qBound(parent.low, parent.pos + slice.span / outerPerUnit, parent.high);
    }
    Notify(Event::Moved);
}

qint64 OCProgress::GetPosition() const
{
    qint64 position = m_pos;
    for (const Slice& slice : m_children) {
        const qint64 width = qMax<qint64>(1, slice.high - slice.low);
        position = slice.start + slice.span * (slice.pos - slice.low) / width;
    }
    return qBound(m_low, position, m_high);
}

void OCProgress::SetObserver(Observer observer)
{
    g_observer.store(observer);
}

void OCProgress::Notify(Event event) const
{
    if (const Observer observer = g_observer.load())
        observer(*this, event);
}
