#pragma once
// CCurveTextFieldExpander: how the paragraphs of text on a path spread over its curves. Of N curves, the first
// N - 1 paragraphs each end their own line (their own curve); every later paragraph runs on in the last line,
// a space in place of each hidden end, so text on one curve reads as one line along it.
#include "platform/textengine/FieldExpander.h"

class CCurveTextFieldExpander : public Lettrix::CFieldExpander {
public:
    // curves below 1 count as 1.
    explicit CCurveTextFieldExpander(int curves = 1);

    int GetCurveCount() const { return m_curves; }

    bool IsHiddenEop(const Lettrix::CParagraph& para) const override;
    std::unique_ptr<Lettrix::CFieldExpander> BaseClone() const override;

private:
    int m_curves;
};
