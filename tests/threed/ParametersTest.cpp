// The parameter set: its file form, what bad input reads as, rotations and tweens.
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/threed/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

using namespace O3dApplet;

namespace {

// Radians in one degree. SetRotation with true takes degrees, while GetRotation and the stored
// RotationX and RotationY values are in radians, so expectations divide by this.
constexpr double kDegree = std::numbers::pi / 180.0;

// Lets the caller fill an empty node and loads a default-constructed set from it, so a property
// the writer leaves out shows what reading makes of a missing value. The node is used only while
// the session that holds it is alive.
Parameters ReadBack(const std::function<void(IClassProperty*)>& write)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetRoot()->PutChild("Params");
    write(node);
    Parameters p;
    // Bad values must not make reading fail, as the table of bad input below also passes through
    // here. EXPECT is needed because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(p.SetProperties(node));
    return p;
}

} // namespace

TEST(Parameters3d, EulerAnglesComeBackFromTheMatrix)
{
    // X and Y stay within 85 degrees either way, the limit that reading clamps to, while Z may
    // take the whole circle.
    for (const Orvex3D::Vector& degrees :
         {Orvex3D::Vector{0, 0, 0}, {20, 30, 0}, {-85, 85, 170}, {45, -60, -120}, {10, 0, 359}}) {
        Parameters p;
        p.SetRotation(degrees, true);
        const Orvex3D::Vector back = p.GetRotation();
        EXPECT_NEAR(back.x / kDegree, degrees.x, 1e-9);
        EXPECT_NEAR(back.y / kDegree, degrees.y, 1e-9);
        // Z is compared modulo a full turn: 359 may come back as -1, and the difference of -360
        // leaves a remainder of 0.
        EXPECT_NEAR(std::remainder(back.z / kDegree - degrees.z, 360.0), 0.0, 1e-9);
    }
}

TEST(Parameters3d, MatrixProductsFollowTheirOrder)
{
    // Turns about different axes do not commute, so the two products must differ. Only the
    // PostMult order gives back the angles 20 and 30 that went in.
    Orvex3D::Matrix a;
    a.RotateY(30 * kDegree);
    Orvex3D::Matrix post = a, pre = a;
    Orvex3D::Matrix x;
    x.RotateX(20 * kDegree);
    post.PostMult(x);
    pre.PreMult(x);
    EXPECT_NEAR(post.GetEulerRotation().x / kDegree, 20, 1e-9);
    EXPECT_NEAR(post.GetEulerRotation().y / kDegree, 30, 1e-9);
    EXPECT_FALSE(post == pre);
}

TEST(Parameters3d, WrittenSetReadsBackEqual)
{
    // The values lie inside the ranges that reading enforces, such as lens 70 within 10 to 90 and
    // X at -40 within 85, so a mismatch points to storing and not to clamping.
    Parameters p;
    p.bevelType = Parameters::kCustomBevel;
    p.bevelCurve = {{0, 0}, {0.25, 0.5}, {1, 1}};
    p.latheCurve = {{0, 0}, {0.5, 1}, {1, 0}};
    p.bevelInner = 300;
    p.bevelDepth = 200;
    p.extrusion = 5000;
    p.lens = 70;
    p.projection = Parameters::Side;
    p.axial = true;
    p.SetRotation({-40, 12, 200}, true);
    p.lights[3] = {1, 0x00FF00, 110, 40, 1, 60};
    const Parameters back = ReadBack([&](IClassProperty* node) { p.GetProperties(node); });
    EXPECT_TRUE(back == p);
}

TEST(Parameters3d, BadValuesReadAsDefaultsOrClamp)
{
    const int maxExtrusion = Limits::MaxExtrusion();
    // One stored property, its raw value and a predicate on the set read from it.
    struct Case {
        const char* name;
        CVariant value;
        std::function<bool(const Parameters&)> holds;
    };
    // A number out of range moves to the nearest limit, so lens 5 gives 10 and 400 gives 90. Text
    // or NaN gives the default instead, lens 45 and Y turn 30, and an unknown bevel type gives 0.
    const Case cases[] = {
        {"Lens", CVariant(qint32(5)), [](const Parameters& p) { return p.lens == 10; }},
        {"Lens", CVariant(qint32(400)), [](const Parameters& p) { return p.lens == 90; }},
        {"Lens", CVariant("wide"), [](const Parameters& p) { return p.lens == 45; }},
        {"RotationX", CVariant(100 * kDegree), [](const Parameters& p) { return std::abs(p.GetRotation().x / kDegree - 85) < 1e-6; }},
        {"RotationY", CVariant(-100 * kDegree), [](const Parameters& p) { return std::abs(p.GetRotation().y / kDegree + 85) < 1e-6; }},
        {"RotationY", CVariant(std::numeric_limits<double>::quiet_NaN()),
         [](const Parameters& p) { return std::abs(p.GetRotation().y / kDegree - 30) < 1e-6; }},
        {"Extrusion", CVariant(qint32(2000000000)), [=](const Parameters& p) { return p.extrusion == maxExtrusion; }},
        {"BevelInner", CVariant(qint32(-5)), [](const Parameters& p) { return p.bevelInner == 0; }},
        {"BevelInner", CVariant(qint32(2000000000)), [](const Parameters& p) { return p.bevelInner == Limits::MaxBevel(); }},
        {"BevelType", CVariant(qint32(12)), [](const Parameters& p) { return p.bevelType == 0; }},
        {"Base", CVariant(qint32(250)), [](const Parameters& p) { return p.base == 100; }},
    };
    for (const Case& c : cases) {
        // Each case gets a node of its own with a single property, so no case can affect the next.
        const Parameters p = ReadBack([&](IClassProperty* node) { node->PutValue(c.name, c.value); });
        EXPECT_TRUE(c.holds(p)) << c.name << " " << c.value.ToString().toStdString();
    }
}

TEST(Parameters3d, LightsReadUpToTheEighthAndClamp)
{
    // Stored names count from 1, so Light2 fills lights[1]. Light9 lies past the eighth light and
    // must be passed over without failing the read.
    const Parameters p = ReadBack([](IClassProperty* node) {
        IClassProperty* light = node->PutChild("Light2");
        light->PutValue("Active", CVariant(qint32(1)));
        light->PutValue("Elevation", CVariant(qint32(120)));
        light->PutValue("Angle", CVariant(qint32(-30)));
        node->PutChild("Light9")->PutValue("Active", CVariant(qint32(1)));
    });
    EXPECT_EQ(p.lights[1].active, 1);
    EXPECT_EQ(p.lights[1].elevation, 90);
    // Elevation clamps but the angle wraps: -30 + 360 = 330.
    EXPECT_EQ(p.lights[1].angle, 330);
    EXPECT_TRUE(p.lights[0] == Parameters().lights[0]);
}

TEST(Parameters3d, WrapRunsOneWay)
{
    const Parameters p = ReadBack([](IClassProperty* node) {
        node->PutValue("Projection", CVariant(qint32(Parameters::Wrap)));
        node->PutValue("Orientation", CVariant(qint32(Parameters::Both)));
    });
    EXPECT_EQ(p.orientation, Parameters::Horizontal);
}

TEST(Parameters3d, TweenRunsBetweenTheEnds)
{
    Parameters a = Parameters::Neutral();
    Parameters b;
    b.extrusion = 1000;
    b.SetRotation({40, -60, 0}, true);
    // The angles 350 and 10 are 20 degrees apart through 0, so the midpoint is 0. A plain average
    // would give 180, on the opposite side.
    b.lights[0] = {1, 0x0000FF, 350, 50};
    a.lights[0] = {1, 0xFF0000, 10, 10};
    const Parameters mid = a.MakeTween(b, 0.5);
    EXPECT_EQ(mid.extrusion, 500);
    EXPECT_NEAR(mid.GetRotation().x / kDegree, 20, 1e-6);
    EXPECT_NEAR(mid.GetRotation().y / kDegree, -30, 1e-6);
    EXPECT_EQ(mid.lights[0].angle, 0) << "the shorter way round";
    EXPECT_EQ(mid.lights[0].elevation, 30);
    // The ends must equal the inputs exactly, with no rounding left over from the interpolation.
    EXPECT_TRUE(a.MakeTween(b, 0.0) == a);
    EXPECT_TRUE(a.MakeTween(b, 1.0) == b);
}
