// The 3D layer effect's values in a graphic style: the relief, the procedural bump map and pattern with their
// texture functions, the bump, pattern and reflection pictures, the transparency ramp and the lighting.
#include "styles/GraphicStyleEffectTable.h"

#include "platform/raster/PhongBevelEffect.h"
#include "platform/raster/Texture3D.h"

#include <cmath>

namespace LocalGraphicStyle3DEffectValues {

using ET = StyleValueType;
using EW = StyleWrite;
using Get = double (*)(const CLayerEffect&);
using Set = void (*)(CLayerEffect&, double);
using Has = bool (*)(const CLayerEffect&);

// Null for any other kind of layer effect. The accessors below then read 0.0 and write nothing, so
// a binding may be called on an effect it does not fit.
const CPhongBevelEffect* Phong(const CLayerEffect& e) { return dynamic_cast<const CPhongBevelEffect*>(&e); }
CPhongBevelEffect* Phong(CLayerEffect& e) { return dynamic_cast<CPhongBevelEffect*>(&e); }

// Bump selects the bump texture when true and the pattern texture when false, so one set of
// accessors serves both. The pointer refers to a member of the effect and is valid only as long as
// the effect is.
template <bool Bump>
const C3DTexture* TextureOf(const CLayerEffect& e)
{
    const CPhongBevelEffect* p = Phong(e);
    return p ? (Bump ? &p->GetBumpTexture() : &p->GetPatternTexture()) : nullptr;
}
// Writes through this pointer change the effect's own texture, not a copy.
template <bool Bump>
C3DTexture* TextureOf(CLayerEffect& e)
{
    CPhongBevelEffect* p = Phong(e);
    return p ? (Bump ? &p->GetBumpTexture() : &p->GetPatternTexture()) : nullptr;
}

// The texture's current function as Fn, or null when it is of another kind.
template <class Fn, bool Bump>
const Fn* FunctionOf(const CLayerEffect& e)
{
    // The cast also accepts classes derived from Fn. A texture without a function gives null as
    // well, since casting a null pointer yields null.
    const C3DTexture* t = TextureOf<Bump>(e);
    return t ? dynamic_cast<const Fn*>(t->GetFunction()) : nullptr;
}
template <class Fn, bool Bump>
Fn* FunctionOf(CLayerEffect& e)
{
    C3DTexture* t = TextureOf<Bump>(e);
    return t ? dynamic_cast<Fn*>(t->GetFunction()) : nullptr;
}

// Packs one value's description and its accessors. Has stays null for values that don't depend on
// the kind of texture function. The default limits are wide enough to leave a colour such as
// 0xFFFFFF, which is 16777215, untouched.
GraphicStyleEffectBinding Value(int id, ET type, double def, Get get, Set set, Has has = nullptr,
                                EW write = EW::UnlessDefault, double min = -1e9, double max = 1e9)
{
    return {{id, type, def, write, min, max}, get, set, has};
}

// The expression refers to the effect as x. The lambda captures nothing, which is what lets it
// convert to the plain function pointer Get. Flags come out as 0.0 or 1.0.
#define PHONG_GET(expr)                                                                                           \
    [](const CLayerEffect& e) -> double {                                                                          \
        const CPhongBevelEffect* x = Phong(e);                                                                     \
        return x ? double(expr) : 0.0;                                                                             \
    }
// The call is made on x and may use both v, the new value, and x itself; the setters of paired
// values use x to read the half that must stay.
#define PHONG_SET(call)                                                                                           \
    [](CLayerEffect& e, double v) {                                                                                \
        if (CPhongBevelEffect* x = Phong(e))                                                                       \
            x->call;                                                                                               \
    }
// Uses the name Bump from the surrounding template, so this macro and the TEX and FN ones after it
// work only inside a template with a parameter of that name, such as AddTexture.
#define TEX_GET(expr)                                                                                             \
    [](const CLayerEffect& e) -> double {                                                                          \
        const C3DTexture* x = TextureOf<Bump>(e);                                                                  \
        return x ? double(expr) : 0.0;                                                                             \
    }
#define TEX_SET(call)                                                                                             \
    [](CLayerEffect& e, double v) {                                                                                \
        if (C3DTexture* x = TextureOf<Bump>(e))                                                                    \
            x->call;                                                                                               \
    }
// Reads 0.0 when the texture's function is not an Fn. That can't be told from a real 0.0, so these
// bindings also carry an FN_HAS.
#define FN_GET(Fn, expr)                                                                                          \
    [](const CLayerEffect& e) -> double {                                                                          \
        const Fn* x = FunctionOf<Fn, Bump>(e);                                                                     \
        return x ? double(expr) : 0.0;                                                                             \
    }
// A value meant for another kind of function is dropped, for example octaves while the texture
// holds no CFunction_Sum.
#define FN_SET(Fn, call)                                                                                          \
    [](CLayerEffect& e, double v) {                                                                                \
        if (Fn* x = FunctionOf<Fn, Bump>(e))                                                                       \
            x->call;                                                                                               \
    }
// Makes the same test as FN_GET and FN_SET, so it is true exactly when those two reach a function.
#define FN_HAS(Fn) [](const CLayerEffect& e) { return FunctionOf<Fn, Bump>(e) != nullptr; }

// The wavelength belongs to three kinds of function.
template <bool Bump>
double WavelengthOf(const CLayerEffect& e)
{
    // The getter, the setter and HasWavelength must test the same three kinds. A kind added to
    // only one of them would be read but not set, or set but not reported as present.
    if (const auto* f = FunctionOf<CFunction_Noise, Bump>(e))
        return f->GetWavelength();
    if (const auto* f = FunctionOf<CFunction_Chequerboard, Bump>(e))
        return f->GetWavelength();
    if (const auto* f = FunctionOf<CFunction_Stripe, Bump>(e))
        return f->GetWavelength();
    return 0.0;
}
template <bool Bump>
void SetWavelength(CLayerEffect& e, double v)
{
    // At most one branch runs, as a texture holds one function at a time; with none of the three
    // kinds the value is ignored.
    if (auto* f = FunctionOf<CFunction_Noise, Bump>(e))
        f->SetWavelength(v);
    else if (auto* f = FunctionOf<CFunction_Chequerboard, Bump>(e))
        f->SetWavelength(v);
    else if (auto* f = FunctionOf<CFunction_Stripe, Bump>(e))
        f->SetWavelength(v);
}
template <bool Bump>
bool HasWavelength(const CLayerEffect& e)
{
    // Keeps a texture without a wavelength apart from one for which WavelengthOf returns 0.0.
    return FunctionOf<CFunction_Noise, Bump>(e) || FunctionOf<CFunction_Chequerboard, Bump>(e) ||
           FunctionOf<CFunction_Stripe, Bump>(e);
}

// The function type, then its shaping and its own values: a type is applied first, so the values that follow
// land in the new function. typeId is followed by x scale, y scale, bias, gain and the eleven values.
template <bool Bump>
void AddTexture(std::vector<GraphicStyleEffectBinding>& values, int typeId, int first)
{
    // A texture without a function reads as type 0. Setting a type puts a newly made function in
    // place, even if the type is the same, so values set on the old function are gone; that is why
    // this entry must stay ahead of the others.
    values.push_back(Value(
        typeId, ET::Long, 0.0, TEX_GET(x->GetFunction() ? int(x->GetFunction()->GetType()) : 0),
        [](CLayerEffect& e, double v) {
            // A type outside the six changes nothing.
            if (C3DTexture* t = TextureOf<Bump>(e))
                if (std::unique_ptr<CFunction> f = NewTextureFunction(int(v)))
                    t->SetFunction(std::move(f));
        },
        nullptr, EW::UnlessDefault, -1e9, 1e9));
    // The two scales, bias and gain are kept by the texture and not by its function, so these four
    // have no presence test.
    values.push_back(Value(first, ET::Real, 1.0, TEX_GET(x->GetXScale()), TEX_SET(SetXScale(v))));
    values.push_back(Value(first + 1, ET::Real, 1.0, TEX_GET(x->GetYScale()), TEX_SET(SetYScale(v))));
    values.push_back(Value(first + 2, ET::Real, 0.5, TEX_GET(x->GetBias()), TEX_SET(SetBias(v))));
    values.push_back(Value(first + 3, ET::Real, 0.5, TEX_GET(x->GetGain()), TEX_SET(SetGain(v))));
    // The wavelength needs its own three functions, because FN_GET and FN_SET can name only one
    // kind of function.
    values.push_back(Value(first + 4, ET::Real, 32.0, WavelengthOf<Bump>, SetWavelength<Bump>, HasWavelength<Bump>));
    values.push_back(Value(first + 5, ET::Real, 2.17, FN_GET(CFunction_Sum, x->GetLacunarity()),
                           FN_SET(CFunction_Sum, SetLacunarity(v)), FN_HAS(CFunction_Sum)));
    // The range 1 to 16 is only recorded in the binding; the setter passes int(v) on without
    // looking at it. The conversion cuts off fractions, so 5.9 becomes 5.
    values.push_back(Value(first + 6, ET::Long, 5.0, FN_GET(CFunction_Sum, x->GetOctaves()),
                           FN_SET(CFunction_Sum, SetOctaves(int(v))), FN_HAS(CFunction_Sum), EW::UnlessDefault,
                           1, 16));
    // Amplitude belongs to CFunction_Noise although its neighbours belong to CFunction_Sum, so the
    // presence test has to be picked line by line and not for the block.
    values.push_back(Value(first + 7, ET::Real, 1.0, FN_GET(CFunction_Noise, x->GetAmplitude()),
                           FN_SET(CFunction_Noise, SetAmplitude(v)), FN_HAS(CFunction_Noise)));
    values.push_back(Value(first + 8, ET::Real, 0.5, FN_GET(CFunction_Sum, x->GetPersistence()),
                           FN_SET(CFunction_Sum, SetPersistence(v)), FN_HAS(CFunction_Sum)));
    // Whole numbers of this size pass through a double exactly, so a seed comes back unchanged.
    values.push_back(Value(first + 9, ET::Long, 0.0, FN_GET(CFunction_Noise, x->GetSeed()),
                           FN_SET(CFunction_Noise, SetSeed(int(v))), FN_HAS(CFunction_Noise), EW::UnlessDefault,
                           0, 32767));
    // The limits allow the three settings 0, 1 and 2.
    values.push_back(Value(first + 10, ET::Long, 0.0, FN_GET(CFunction_Noise, x->GetClipping()),
                           FN_SET(CFunction_Noise, SetClipping(int(v))), FN_HAS(CFunction_Noise),
                           EW::UnlessDefault, 0, 2));
    // This value and the next exist only while the function is a CFunction_SineSumAbs.
    values.push_back(Value(first + 11, ET::Real, 400.0, FN_GET(CFunction_SineSumAbs, x->GetTurbulence()),
                           FN_SET(CFunction_SineSumAbs, SetTurbulence(v)), FN_HAS(CFunction_SineSumAbs)));
    values.push_back(Value(first + 12, ET::Real, 0.031415926535897934,
                           FN_GET(CFunction_SineSumAbs, x->GetPhaseScale()),
                           FN_SET(CFunction_SineSumAbs, SetPhaseScale(v)), FN_HAS(CFunction_SineSumAbs)));
    values.push_back(Value(first + 13, ET::Real, 0.0, FN_GET(CFunction_Stripe, x->GetAngle()),
                           FN_SET(CFunction_Stripe, SetAngle(v)), FN_HAS(CFunction_Stripe)));
    // The last of the fifteen ids counted from first: 132 for the bump texture and 163 for the
    // pattern. The next ids, 133 and 164, are taken by the picture flags, so there is no room for
    // another value here.
    values.push_back(Value(first + 14, ET::Real, 0.0, FN_GET(CFunction_Stripe, x->GetElevation()),
                           FN_SET(CFunction_Stripe, SetElevation(v)), FN_HAS(CFunction_Stripe)));
}

} // namespace LocalGraphicStyle3DEffectValues

using namespace LocalGraphicStyle3DEffectValues;

// Builds a new list on each call, in an order that matters: a texture's type stands before its
// values, and the reflection's blend mode and opacity after the pattern picture's. Ids 116, 146,
// 147 and 189 have no entry in this list, nor do the object nodes 138, 171 and 178.
std::vector<GraphicStyleEffectBinding> ThreeDEffectValues()
{
    // Each flag in the list has default 0.0 and is written only when true, so a missing flag has
    // to be read as off. Depth (111) is rounded to the nearest whole number, so 2.6 becomes 3,
    // unlike the values converted with int(v), which are cut off.
    std::vector<GraphicStyleEffectBinding> values{
        Value(109, ET::Flag, 0.0, PHONG_GET(x->IsEnabled()), PHONG_SET(SetEnabled(v != 0.0)), nullptr,
              EW::WhenTrue),
        // The relief rises over the effect's size to its depth.
        Value(110, ET::Real, 0.0, PHONG_GET(x->GetSize()), PHONG_SET(SetSize(v))),
        Value(111, ET::Real, 0.0, PHONG_GET(x->GetDepth()), PHONG_SET(SetDepth(int(std::lround(v))))),
        Value(112, ET::Flag, 0.0, PHONG_GET(x->IsBumpEnabled()), PHONG_SET(SetBumpEnabled(v != 0.0)), nullptr,
              EW::WhenTrue),
        Value(113, ET::Real, 0.0, PHONG_GET(x->GetBumpDepth()), PHONG_SET(SetBumpDepth(v))),
        Value(114, ET::Real, 0.0, PHONG_GET(x->GetBumpBevelDepth()), PHONG_SET(SetBumpBevelDepth(v))),
        Value(115, ET::Flag, 0.0, PHONG_GET(x->IsBumpLinear()), PHONG_SET(SetBumpLinear(v != 0.0)), nullptr,
              EW::WhenTrue),
    };
    // Adds ids 117 to 132 for the bump texture: the type as 117, then fifteen values from 118.
    AddTexture<true>(values, 117, 118);
    // The bump picture (138 is its object node).
    values.push_back(Value(133, ET::Flag, 0.0, PHONG_GET(x->IsBumpBitmapEnabled()),
                           PHONG_SET(SetBumpBitmapEnabled(v != 0.0)), nullptr, EW::WhenTrue));
    values.push_back(Value(134, ET::Real, 1.0, PHONG_GET(x->GetBumpBitmapDepth()), PHONG_SET(SetBumpBitmapDepth(v))));
    values.push_back(Value(135, ET::Real, 1.0, PHONG_GET(x->GetBumpBitmapScale()), PHONG_SET(SetBumpBitmapScale(v))));
    // The effect takes both coordinates in one call, so each of these two setters passes the other
    // coordinate back as it stands. Setting 136 to 0.3 and then 137 to 0.7 ends at (0.3, 0.7), and
    // so does the other order.
    values.push_back(Value(136, ET::Real, 0.5, PHONG_GET(x->GetBumpBitmapX()),
                           PHONG_SET(SetBumpBitmapPosition(v, x->GetBumpBitmapY()))));
    values.push_back(Value(137, ET::Real, 0.5, PHONG_GET(x->GetBumpBitmapY()),
                           PHONG_SET(SetBumpBitmapPosition(x->GetBumpBitmapX(), v))));
    values.push_back(Value(139, ET::Flag, 0.0, PHONG_GET(x->IsBumpBitmapFlipFlop()),
                           PHONG_SET(SetBumpBitmapFlipFlop(v != 0.0)), nullptr, EW::WhenTrue));
    values.push_back(Value(140, ET::Flag, 0.0, PHONG_GET(x->IsPatternEnabled()),
                           PHONG_SET(SetPatternEnabled(v != 0.0)), nullptr, EW::WhenTrue));
    // Blend mode and opacity of the procedural pattern have fields of their own, unlike 165 and
    // 166 below, which use those of the whole effect.
    values.push_back(Value(141, ET::Long, 0.0, PHONG_GET(x->GetPatternBlendMode()),
                           PHONG_SET(SetPatternBlendMode(int(v)))));
    values.push_back(Value(142, ET::Int, 255.0, PHONG_GET(x->GetPatternOpacity()),
                           PHONG_SET(SetPatternOpacity(int(v)))));
    values.push_back(Value(143, ET::Real, 1.0, PHONG_GET(x->GetPatternDepth()), PHONG_SET(SetPatternDepth(v))));
    values.push_back(Value(144, ET::Real, 0.1, PHONG_GET(x->GetPatternDisplacement()),
                           PHONG_SET(SetPatternDisplacement(v))));
    values.push_back(Value(145, ET::Real, 0.0, PHONG_GET(x->GetPatternSoften()), PHONG_SET(SetPatternSoften(v))));
    // Adds ids 148 to 163 for the pattern texture, with the same layout and defaults as for the
    // bump texture.
    AddTexture<false>(values, 148, 149);
    // The pattern picture (171 is its object node) and the reflection picture (178): both set the effect's own
    // blend mode and opacity, the reflection's last.
    values.push_back(Value(164, ET::Flag, 0.0, PHONG_GET(x->IsTextureBitmapEnabled()),
                           PHONG_SET(SetTextureBitmapEnabled(v != 0.0)), nullptr, EW::WhenTrue));
    values.push_back(Value(165, ET::Long, 0.0, PHONG_GET(x->GetBlendMode()), PHONG_SET(SetBlendMode(int(v)))));
    values.push_back(Value(166, ET::Int, 255.0, PHONG_GET(x->GetOpacity()), PHONG_SET(SetOpacity(int(v)))));
    values.push_back(Value(167, ET::Real, 0.1, PHONG_GET(x->GetTextureBitmapDisplacement()),
                           PHONG_SET(SetTextureBitmapDisplacement(v))));
    values.push_back(Value(168, ET::Real, 1.0, PHONG_GET(x->GetTextureBitmapScale()),
                           PHONG_SET(SetTextureBitmapScale(v))));
    // Works as for the bump picture: the coordinate that is not being set is read back from the
    // effect and passed on unchanged.
    values.push_back(Value(169, ET::Real, 0.5, PHONG_GET(x->GetTextureBitmapX()),
                           PHONG_SET(SetTextureBitmapPosition(v, x->GetTextureBitmapY()))));
    values.push_back(Value(170, ET::Real, 0.5, PHONG_GET(x->GetTextureBitmapY()),
                           PHONG_SET(SetTextureBitmapPosition(x->GetTextureBitmapX(), v))));
    values.push_back(Value(172, ET::Flag, 0.0, PHONG_GET(x->IsTextureBitmapFlipFlop()),
                           PHONG_SET(SetTextureBitmapFlipFlop(v != 0.0)), nullptr, EW::WhenTrue));
    values.push_back(Value(173, ET::Flag, 0.0, PHONG_GET(x->IsReflectionEnabled()),
                           PHONG_SET(SetReflectionEnabled(v != 0.0)), nullptr, EW::WhenTrue));
    // Uses the same field as 165, as 175 does with 166. Applying 166 as 200 and then 175 as 100
    // leaves the opacity at 100; moving these two lines above the pattern picture's would turn
    // that round. When read, both ids of a pair give the same value.
    values.push_back(Value(174, ET::Long, 0.0, PHONG_GET(x->GetBlendMode()), PHONG_SET(SetBlendMode(int(v)))));
    values.push_back(Value(175, ET::Int, 255.0, PHONG_GET(x->GetOpacity()), PHONG_SET(SetOpacity(int(v)))));
    values.push_back(Value(176, ET::Real, 1.0, PHONG_GET(x->GetReflectionScale()), PHONG_SET(SetReflectionScale(v))));
    values.push_back(Value(177, ET::Real, 0.0, PHONG_GET(x->GetReflectionRotation()),
                           PHONG_SET(SetReflectionRotation(v))));
    values.push_back(Value(179, ET::Flag, 0.0, PHONG_GET(x->IsTransparencyEnabled()),
                           PHONG_SET(SetTransparencyEnabled(v != 0.0)), nullptr, EW::WhenTrue));
    // Minimum and maximum are also set in one call, so each setter keeps the other half. Going
    // from 0.2 and 0.6 to 0.3 and 0.8, the effect holds 0.3 and 0.6 until 181 is written.
    values.push_back(Value(180, ET::Real, 0.2, PHONG_GET(x->GetTransparencyMin()),
                           PHONG_SET(SetTransparency(v, x->GetTransparencyMax()))));
    values.push_back(Value(181, ET::Real, 0.6, PHONG_GET(x->GetTransparencyMax()),
                           PHONG_SET(SetTransparency(x->GetTransparencyMin(), v))));
    values.push_back(Value(182, ET::Flag, 0.0, PHONG_GET(x->IsLightingEnabled()),
                           PHONG_SET(SetLightingEnabled(v != 0.0)), nullptr, EW::WhenTrue));
    values.push_back(Value(183, ET::Real, 1.0, PHONG_GET(x->GetDiffuse()), PHONG_SET(SetDiffuse(v))));
    // 186 stands before 184 and 185, so the list is not sorted by id and must not be searched as
    // if it were.
    values.push_back(Value(186, ET::Real, 5.0, PHONG_GET(x->GetSpecularExponent()),
                           PHONG_SET(SetSpecularExponent(v))));
    values.push_back(Value(184, ET::Real, 0.5, PHONG_GET(x->GetSpecular()), PHONG_SET(SetSpecular(v))));
    // A colour travels as a double like the other values. It needs 24 bits, which a double holds
    // exactly, so the cast back to COLORREF loses nothing.
    values.push_back(Value(185, ET::Colour, 0xFFFFFF, PHONG_GET(x->GetSpecularColour()),
                           PHONG_SET(SetSpecularColour(COLORREF(v)))));
    values.push_back(Value(187, ET::Real, 0.2, PHONG_GET(x->GetAmbient()), PHONG_SET(SetAmbient(v))));
    values.push_back(Value(188, ET::Colour, 0xFFFFFF, PHONG_GET(x->GetAmbientColour()),
                           PHONG_SET(SetAmbientColour(COLORREF(v)))));
    // This soften value is the effect's own; 145 above sets the separate one of the pattern.
    values.push_back(Value(190, ET::Real, 0.0, PHONG_GET(x->GetSoften()), PHONG_SET(SetSoften(v))));
    return values;
}

#undef PHONG_GET
#undef PHONG_SET
#undef TEX_GET
#undef TEX_SET
#undef FN_GET
#undef FN_SET
#undef FN_HAS
