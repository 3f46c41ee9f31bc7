#pragma once
// The base of the tests' own drawing objects: CBaseDo with its style setters answered by doing nothing, so that
// a test object spells out only the geometry, drawing and properties it is about.
#include "objects/BaseDo.h"

class CTestStubDo : public CBaseDo {
public:
    bool SetLineStyle(const CLineStyle*, unsigned) override { return true; }
    void SetPenFill(const CFill*) override {}
    void SetBrushFill(const CFill*, bool, bool) override {}
    void SetTransparency(const CFill*) override {}
    void ApplyLineStyle(const CLineStyle*) override {}
    void SetPenAlpha(int) override {}
    void SetBrushAlpha(int, bool, bool) override {}
    void SetShade(int) override {}
    void AdjustShade(int) override {}
    void SetBrushShade(int, bool, bool) override {}
    void SetPenShade(int) override {}
    void ApplyTextStyle(const CTextStyle*, unsigned) override {}
};
