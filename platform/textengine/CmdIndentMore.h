#pragma once
// CCmdIndentMore: moves the paragraphs the selection touches by steps levels in direction (1 in, -1 out). A
// paragraph of a list changes its list level (0..8) and takes that level's indents; any other paragraph moves its
// start indent by steps tab intervals, never below 0.
#include "platform/textengine/Cmd.h"

namespace Lettrix {

class CCmdIndentMore : public CCmdEdit {
public:
    CCmdIndentMore(int steps, int direction);
    CPtr<OCCmd> Clone() const override { return MakePtr<CCmdIndentMore>(m_steps, m_direction); }
    bool CanClone() const override { return true; }

protected:
    bool Span(const CSelection& sel, int& first, int& last) const override;
    bool Apply(CStory& story, CSelection& sel) override;

private:
    int m_steps;
    int m_direction;
};

} // namespace Lettrix
