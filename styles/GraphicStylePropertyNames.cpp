/*
 * Translates between the numeric ids of style properties and their names in style files, and
 * answers questions about property masks. One constant array, indexed by id, is the single source
 * for both directions: Name reads it directly, while FromName goes through a hash built from it on
 * first use. Neither the array nor the hash changes afterwards. The mask functions share no state
 * with the tables and work on the map the caller passes.
 */
#include "styles/GraphicStylePropertyNames.h"

#include <QHash>

#include <array>

namespace LocalGraphicStylePropertyNames {

// The position of an entry is its id, so inserting, removing or moving a name shifts the meaning
// of every id after it. "TextFill" stands at 18 and "TextAlignment" at 24, the ids the text
// component uses as constants, and "All" must stay last at 220. Too many names fail to compile,
// but too few do not: the entries left over at the end become null pointers.
constexpr std::array<const char*, GraphicStyleProperty::kCount> kNames = {
    "Unassigned", "Fill", "FillAlpha", "FillBlendMode", "Transparency", "Line", "LineFill", "LineAlpha",
    "LineBlendMode", "LineWidth", "LineJoin", "LineCap", "LineMitre", "LineScale", "LineBehind", "LineStart",
    "LineFinish", "LineInnerEdge", "TextFill", "TextFont", "TextSize", "TextBold", "TextItalic", "TextUnderline",
    "TextAlignment", "EffectScaled", "DropShadowEnable", "DropShadowBlendMode", "DropShadowOpacity",
    "DropShadowBlur", "DropShadowDistance", "DropShadowIntensity", "DropShadowAngle", "DropShadowColour",
    "DropShadowLock", "DropShadowHorizontalScale", "DropShadowVerticalScale", "DropShadowHorizontalShear",
    "DropShadowVerticalShear", "InnerShadowEnable", "InnerShadowBlendMode", "InnerShadowOpacity",
    "InnerShadowBlur", "InnerShadowDistance", "InnerShadowIntensity", "InnerShadowAngle", "InnerShadowColour",
    "InnerShadowLock", "InnerShadowHorizontalScale", "InnerShadowVerticalScale", "InnerShadowHorizontalShear",
    "InnerShadowVerticalShear", "OuterGlowEnable", "OuterGlowBlendMode", "OuterGlowOpacity", "OuterGlowBlur",
    "OuterGlowIntensity", "OuterGlowColour", "InnerGlowEnable", "InnerGlowBlendMode", "InnerGlowOpacity",
    "InnerGlowBlur", "InnerGlowIntensity", "InnerGlowColour", "InnerGlowPosition", "OutlineEnable",
    "OutlineBlendMode", "OutlineOpacity", "OutlineWidth", "OutlineAlignment", "OutlineFillType", "OutlineColour",
    "OutlineReverse", "OutlineHasTransparency", "OutlineScale", "OutlineAngle", "OutlineGradient",
    "OutlineTransparency", "OutlineBitmap", "BevelEmbossEnable", "BevelEmbossHighlightBlendMode",
    "BevelEmbossHighlightOpacity", "BevelEmbossHighlightColour", "BevelEmbossShadowBlendMode",
    "BevelEmbossShadowOpacity", "BevelEmbossShadowColour", "BevelEmbossBlur", "BevelEmbossDepth",
    "BevelEmbossSoften", "BevelEmbossStyle", "BevelEmbossAngle", "BevelEmbossElevation", "ColourFillEnable",
    "ColourFillBlendMode", "ColourFillOpacity", "ColourFillColour", "FeatherEnable", "FeatherOpacity",
    "FeatherBlur", "BlurEnable", "BlurOpacity", "BlurBlur", "BlurType", "BlurClip", "BlurAngle", "BlurDistance",
    "BlurIntensity", "BlurXPos", "BlurYPos", "EffEnable", "EffBlur", "EffDepth", "Eff3DBumpEnable",
    "Eff3DBumpZDepth", "Eff3DBumpBDepth", "Eff3DBumpLinear", "Eff3DBumpSpline", "Eff3DBumpFuncType",
    "Eff3DBumpFuncXScale", "Eff3DBumpFuncYScale", "Eff3DBumpFuncBias", "Eff3DBumpFuncGain",
    "Eff3DBumpAdvWavelength", "Eff3DBumpAdvLacunarity", "Eff3DBumpAdvOctaves", "Eff3DBumpAdvAmplitude",
    "Eff3DBumpAdvPersistence", "Eff3DBumpAdvSeed", "Eff3DBumpAdvClipping", "Eff3DBumpAdvTurbulence",
    "Eff3DBumpAdvPhaseScale", "Eff3DBumpAdvAngle", "Eff3DBumpAdvElevation", "Eff2DBumpEnable", "Eff2DBumpDepth",
    "Eff2DBumpScale", "Eff2DBumpX", "Eff2DBumpY", "Eff2DBumpPat", "Eff2DBumpFlipFlop", "Eff3DPatEnable",
    "Eff3DPatBlendMode", "Eff3DPatOpacity", "Eff3DPatDepth", "Eff3DPatDisplacement", "Eff3DPatSoften",
    "Eff3DPatGradient", "Eff3DPatTransparency", "Eff3DPatFuncType", "Eff3DPatFuncXScale", "Eff3DPatFuncYScale",
    "Eff3DPatFuncBias", "Eff3DPatFuncGain", "Eff3DPatAdvWavelength", "Eff3DPatAdvLacunarity", "Eff3DPatAdvOctaves",
    "Eff3DPatAdvAmplitude", "Eff3DPatAdvPersistence", "Eff3DPatAdvSeed", "Eff3DPatAdvClipping",
    "Eff3DPatAdvTurbulence", "Eff3DPatAdvPhaseScale", "Eff3DPatAdvAngle", "Eff3DPatAdvElevation", "Eff2DPatEnable",
    "Eff2DPatBlendMode", "Eff2DPatOpacity", "Eff2DPatDisplacement", "Eff2DPatScale", "Eff2DPatX", "Eff2DPatY",
    "Eff2DPatPattern", "Eff2DPatFlipFlop", "EffRefMapEnable", "EffRefMapBlendMode", "EffRefMapOpacity",
    "EffRefMapScale", "EffRefMapRotation", "EffRefMapPattern", "EffTransEnable", "EffTransMin", "EffTransMax",
    "EffLightingEnable", "EffLightingDiffuse", "EffLightingSpecular", "EffLightingSpecularColour",
    "EffLightingSpecularExponent", "EffLightingAmbient", "EffLightingAmbientColour", "EffLightingLights",
    "EffLightingSoften", "Instant3DEnable", "Instant3DBevelType", "Instant3DBevelDepth", "Instant3DBevelInner",
    "Instant3DBevelOuter", "Instant3DLatheType", "Instant3DLatheExtrude", "Instant3DLatheOuter",
    "Instant3DTextureProj", "Instant3DTextureOrientation", "Instant3DTextureTile", "Instant3DTextureAxial",
    "Instant3DTextureRadial", "Instant3DViewpointLens", "Instant3DViewpointX", "Instant3DViewpointY",
    "Instant3DViewpointZ", "Instant3DMaterialBase", "Instant3DMaterialHighlight", "Instant3DMaterialShininess",
    "Instant3DMaterialAmbient", "Instant3DLight1", "Instant3DLight2", "Instant3DLight3", "Instant3DLight4",
    "Instant3DLight5", "Instant3DLight6", "Instant3DLight7", "Instant3DLight8", "All"
};

// The reverse of kNames, returned by reference to an object that lives until the program ends, so
// callers may keep iterators into it.
const QHash<QString, int>& NameIndex()
{
    // A local static is initialised once, on the first call, even when several threads arrive
    // together; after that the hash is only read.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> built;
        // Inserting a key that is already there replaces its value, so a name occurring twice in
        // the table would lead to the higher id and the lower one could no longer be found by
        // name.
        for (int id = 0; id < int(kNames.size()); ++id)
            built.insert(QString::fromLatin1(kNames[size_t(id)]), id);
        return built;
    }();
    return index;
}

} // namespace LocalGraphicStylePropertyNames

using namespace LocalGraphicStylePropertyNames;

namespace GraphicStyleProperty {

QString Name(int id)
{
    // Both ends are checked before the cast to size_t, which would turn -1 into a huge index. Id
    // 220 passes and gives "All"; -1 and 221 give an empty string.
    if (id < 0 || id >= kCount)
        return {};
    return QString::fromLatin1(kNames[size_t(id)]);
}

// The comparison is case-sensitive: "TextFill" gives 18, "textfill" gives nothing. "Unassigned"
// gives 0, so a caller must test whether the optional holds a value, not whether the id is
// non-zero.
std::optional<int> FromName(const QString& name)
{
    const auto found = NameIndex().constFind(name);
    if (found == NameIndex().constEnd())
        return std::nullopt;
    return *found;
}

} // namespace GraphicStyleProperty

bool IsInPropertyMask(int id, const PropertyMask& mask)
{
    // Uses find because the mask is const and because operator[] would add an entry for each id
    // asked about. An id that is absent and one stored as false both count as not set.
    const auto found = mask.find(id);
    return found != mask.end() && found->second;
}

void FillPropertyMask(PropertyMask& mask)
{
    // Existing flags below 220 are overwritten with true, including that of id 0; an entry outside
    // this range keeps what it held.
    for (int id = 0; id < GraphicStyleProperty::kAll; ++id)
        mask[id] = true;
}
