#pragma once
// What the tests of the assets with draw-object content share: a curve object that counts its live instances
// (so a test sees whether content was read or let go), property trees to read assets from, and the summary mode.
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/Ptr.h"

#include <atomic>

class IClassProperty;

class CCountedCurveDo : public CPolyCurveDo {
    OC_DECLARE_DYNCREATE()
public:
    CCountedCurveDo() { ++s_live; }
    explicit CCountedCurveDo(const O2DPolyCurve& curves) : CPolyCurveDo(curves) { ++s_live; }
    ~CCountedCurveDo() override { --s_live; }
    // How many exist now.
    static int Live() { return s_live.load(); }

private:
    static inline std::atomic<int> s_live{0};
};

// A counted square of the side at (left, top), filled, with a solid line of the width (none for 0).
CPtr<CBaseDo> CountedSquare(int left, int top, int side, double lineWidth = 0.0);

// A session of asset trees and one item node in it, as a table holds each asset.
struct AssetTree {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* item = nullptr;
    explicit AssetTree(bool summary = false);
    // A new item node beside the first (for writing an asset back).
    IClassProperty* NewItem();
};
