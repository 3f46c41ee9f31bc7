#pragma once
// CCmdApplyParaDelta: applies a paragraph delta to every paragraph the selection touches (the caret's one).
#include "platform/textengine/Cmd.h"

namespace Lettrix {

class CParaAttsDelta;

class CCmdApplyParaDelta : public CCmdEdit {
public:
    explicit CCmdApplyParaDelta(const CParaAttsDelta& delta);
    CPtr<OCCmd> Clone() const override { return MakePtr<CCmdApplyParaDelta>(*m_delta); }
    bool CanClone() const override { return true; }

protected:
    bool Span(const CSelection& sel, int& first, int& last) const override;
    bool Apply(CStory& story, CSelection& sel) override;

private:
    CPtr<CParaAttsDelta> m_delta;
};

} // namespace Lettrix
