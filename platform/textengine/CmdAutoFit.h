#pragma once
// CCmdAutoFit: scales all the text of a story by one factor so that it just fits its first layout's frames, no
// longer overflowing them and, unless shrinkOnly, no smaller than it need be. Text that already fits is left
// alone when shrinkOnly; artistic layouts, which grow with their text, are never fitted.
#include "platform/textengine/Cmd.h"

namespace Lettrix {

class CCmdAutoFit : public CCmdEdit {
public:
    explicit CCmdAutoFit(bool shrinkOnly);
    CPtr<OCCmd> Clone() const override { return MakePtr<CCmdAutoFit>(m_shrinkOnly); }
    bool CanClone() const override { return true; }
    // The factor the last Do applied (1 when it changed nothing).
    double GetAppliedScale() const { return m_applied; }

protected:
    bool Span(const CSelection& sel, int& first, int& last) const override;
    bool Apply(CStory& story, CSelection& sel) override;

private:
    bool m_shrinkOnly;
    double m_applied = 1.0;
};

} // namespace Lettrix
