#pragma once
// The base of the tests' own drawing objects: CBaseDo with the parts of a look that belong to painted objects
// answered by doing nothing, so that a test object spells out only the geometry, drawing and properties it is
// about.
#include "objects/BaseDo.h"

class CTestStubDo : public CBaseDo {
public:
    void AdjustShade(int) override {}
};
