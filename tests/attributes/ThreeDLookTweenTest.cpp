// A look's 3-D part between two looks: the solid turns and deepens between them and grows from nothing where
// one side is flat.
#include "attributes/ObjectLook.h"
#include "attributes/ThreeDBlock.h"
#include "platform/common/OCInterpolater.h"

#include <gtest/gtest.h>

namespace {

CObjectLook ThreeDLook(bool on, int extrusion, double yDegrees)
{
    O3dApplet::Parameters p;
    p.extrusion = extrusion;
    p.SetRotation({0, yDegrees, 0}, true);
    CObjectLook look;
    look.SetThreeD(on, std::make_shared<const CPropertySubtree>(ThreeDBlock::Write(p)));
    return look;
}

} // namespace

TEST(ThreeDLookTween, SolidsMeetHalfway)
{
    struct Case {
        const char* name;
        bool aOn, bOn;
        bool on;
        int extrusion;
        double y;
    };
    for (const Case& c : {Case{"both on", true, true, true, 3000, 40}, Case{"start flat", false, true, true, 2000, 30},
                          Case{"end flat", true, false, true, 1000, 10}, Case{"both flat", false, false, false, -1, 0}}) {
        const CObjectLook a = ThreeDLook(c.aOn, 2000, 20), b = ThreeDLook(c.bOn, 4000, 60);
        const CObjectLook mid = CObjectLook::Tween(a, b, OCInterpolater(0.5));
        EXPECT_EQ(mid.GetThreeD(), c.on) << c.name;
        if (!c.on || !mid.GetThreeDParameters())
            continue;
        const O3dApplet::Parameters p = ThreeDBlock::Read(*mid.GetThreeDParameters());
        EXPECT_EQ(p.extrusion, c.extrusion) << c.name;
        EXPECT_NEAR(p.GetRotation().y * 180 / 3.14159265358979, c.y, 1e-6) << c.name;
    }
}

// Many objects read one block over and over, so the read keeps what it last read: every block must still read
// as its own, whichever was read before it, also a block that differs from the last in one value only.
TEST(ThreeDBlock, EachBlockReadsAsItsOwnWhicheverWasReadBefore)
{
    const auto block = [](int extrusion, double yDegrees) {
        O3dApplet::Parameters p;
        p.extrusion = extrusion;
        p.SetRotation({0, yDegrees, 0}, true);
        return ThreeDBlock::Write(p);
    };
    const CPropertySubtree deep = block(4000, 30), shallow = block(1000, 30), turned = block(4000, 50);
    struct Case {
        const CPropertySubtree* block;
        int extrusion;
        double y;
    };
    for (const Case& c : {Case{&deep, 4000, 30}, Case{&deep, 4000, 30}, Case{&shallow, 1000, 30},
                          Case{&turned, 4000, 50}, Case{&deep, 4000, 30}}) {
        const O3dApplet::Parameters p = ThreeDBlock::Read(*c.block);
        EXPECT_EQ(p.extrusion, c.extrusion);
        EXPECT_NEAR(p.GetRotation().y * 180 / 3.14159265358979, c.y, 1e-6);
    }
}
