#pragma once
// CPhongBevelEffect: the 3-D layer effect (index 5). It raises the object into a relief whose edge rises over
// the effect's size to its depth, roughens it with an optional procedural bump map, colours it with an
// optional procedural pattern, and lights it with Phong shading from up to eight point lights: ambient light,
// diffuse light by the angle between the surface and each light, and a specular highlight. Three pictures may
// join in: a bump picture whose brightness raises the surface, a pattern picture laid over the object's colour
// before lighting, and a reflection picture the lit surface mirrors as strongly as it shines. An optional
// transparency ramp lets the flat parts show through more than the slopes. The lit result replaces the object
// at the effect's opacity. Lengths are in world units like every effect's; the textures' and pictures' unit
// lengths follow ScaleBy, so the relief keeps its look at every zoom.
#include "platform/raster/LayerEffect.h"
#include "platform/raster/PointLight.h"
#include "platform/raster/Texture3D.h"

#include "platform/kernel/Ptr.h"

#include <cstdint>
#include <vector>

namespace OrvexGDI {
class AbortFlag;
class CLtBitmap;
}
namespace RasterPixels {
struct Plane;
}

class CPhongBevelEffect : public CLightingEffect {
public:
    CPhongBevelEffect();
    std::unique_ptr<CLayerEffect> Clone() const override;

    // Lighting: factors 0..10, the exponent 1..1000, colours 0x00BBGGRR; soften blurs the relief (world units).
    double GetDiffuse() const { return m_diffuse; }
    void SetDiffuse(double v);
    double GetSpecular() const { return m_specular; }
    void SetSpecular(double v);
    COLORREF GetSpecularColour() const { return m_specularColour; }
    void SetSpecularColour(COLORREF c) { m_specularColour = c & 0xFFFFFF; }
    double GetSpecularExponent() const { return m_specularExponent; }
    void SetSpecularExponent(double v);
    double GetAmbient() const { return m_ambient; }
    void SetAmbient(double v);
    COLORREF GetAmbientColour() const { return m_ambientColour; }
    void SetAmbientColour(COLORREF c) { m_ambientColour = c & 0xFFFFFF; }
    double GetSoften() const { return m_soften; }
    void SetSoften(double v);
    const CPointLightArray& GetLights() const { return m_lights; }
    // At most eight are kept.
    void SetLights(const CPointLightArray& lights);
    // A relief needs a light: without any, one is made from the effect's own light direction and elevation.
    void EnsureCorrectPhongShading();
    // Unlit, the relief is lit straight from the eye, by the ambient and diffuse factors, with no highlight.
    bool IsLightingEnabled() const { return m_lightingEnabled; }
    void SetLightingEnabled(bool on) { m_lightingEnabled = on; }

    // Bump map: the texture's height (0..255 over the gradient) raises the surface by up to the depth (world
    // units) inside the object.
    bool IsBumpEnabled() const { return m_bumpEnabled; }
    void SetBumpEnabled(bool on) { m_bumpEnabled = on; }
    double GetBumpDepth() const { return m_bumpDepth; }
    void SetBumpDepth(double depth);
    C3DTexture& GetBumpTexture() { return m_bumpTexture; }
    const C3DTexture& GetBumpTexture() const { return m_bumpTexture; }
    // On the bevel's slopes the bump rises by up to this much more (world units), fading out where the relief
    // reaches its full depth.
    double GetBumpBevelDepth() const { return m_bumpBevelDepth; }
    void SetBumpBevelDepth(double depth);
    // Linear: the height runs straight between the gradient's keys; else it eases in and out of each key.
    bool IsBumpLinear() const { return m_bumpLinear; }
    void SetBumpLinear(bool on) { m_bumpLinear = on; }

    // Pattern: the texture's colour over the object at the pattern's opacity (0..255) before lighting.
    bool IsPatternEnabled() const { return m_patternEnabled; }
    void SetPatternEnabled(bool on) { m_patternEnabled = on; }
    int GetPatternOpacity() const { return m_patternOpacity; }
    void SetPatternOpacity(int opacity);
    C3DTexture& GetPatternTexture() { return m_patternTexture; }
    const C3DTexture& GetPatternTexture() const { return m_patternTexture; }
    // The pattern's colour is laid on in this blend mode (the layer effects' numbers), at opacity x depth, at
    // most full (depth 0..10, 0 lays none); the slopes shift where it is read by displacement x the height, as for the
    // pattern picture (0 by default, so that reliefs made before it look as they did); soften blurs it (world
    // units).
    int GetPatternBlendMode() const { return m_patternBlend; }
    void SetPatternBlendMode(int mode);
    double GetPatternDepth() const { return m_patternDepth; }
    void SetPatternDepth(double depth);
    double GetPatternDisplacement() const { return m_patternDisplacement; }
    void SetPatternDisplacement(double v);
    double GetPatternSoften() const { return m_patternSoften; }
    void SetPatternSoften(double v);

    // The bump and pattern pictures are tiled over the object: one picture pixel spans scale x the picture
    // unit (world units, following ScaleBy); the picture's point (x, y), as fractions of its width and height,
    // lies on the object's anchor; flip-flop mirrors every other tile so that the tiles' edges meet. The
    // pictures are shared, never changed in place; null removes one.
    double GetPictureUnit() const { return m_pictureUnit; }
    void SetPictureUnit(double unit);

    // Bump picture: its brightness (0..1, times its alpha) raises the surface by up to the depth (world units).
    bool IsBumpBitmapEnabled() const { return m_bump2D.enabled; }
    void SetBumpBitmapEnabled(bool on) { m_bump2D.enabled = on; }
    double GetBumpBitmapDepth() const { return m_bump2DDepth; }
    void SetBumpBitmapDepth(double depth);
    double GetBumpBitmapScale() const { return m_bump2D.scale; }
    void SetBumpBitmapScale(double scale);
    double GetBumpBitmapX() const { return m_bump2D.x; }
    double GetBumpBitmapY() const { return m_bump2D.y; }
    void SetBumpBitmapPosition(double x, double y);
    bool IsBumpBitmapFlipFlop() const { return m_bump2D.flipFlop; }
    void SetBumpBitmapFlipFlop(bool on) { m_bump2D.flipFlop = on; }
    const CPtr<OrvexGDI::CLtBitmap>& GetBumpBitmap() const { return m_bump2D.picture; }
    void SetBumpBitmap(CPtr<OrvexGDI::CLtBitmap> picture);

    // Pattern picture: its colour over the object's, by its alpha, before lighting; the relief's slopes shift
    // where it is read by displacement x the height (0 lays it flat).
    bool IsTextureBitmapEnabled() const { return m_pattern2D.enabled; }
    void SetTextureBitmapEnabled(bool on) { m_pattern2D.enabled = on; }
    double GetTextureBitmapDisplacement() const { return m_pattern2DDisplacement; }
    void SetTextureBitmapDisplacement(double v);
    double GetTextureBitmapScale() const { return m_pattern2D.scale; }
    void SetTextureBitmapScale(double scale);
    double GetTextureBitmapX() const { return m_pattern2D.x; }
    double GetTextureBitmapY() const { return m_pattern2D.y; }
    void SetTextureBitmapPosition(double x, double y);
    bool IsTextureBitmapFlipFlop() const { return m_pattern2D.flipFlop; }
    void SetTextureBitmapFlipFlop(bool on) { m_pattern2D.flipFlop = on; }
    const CPtr<OrvexGDI::CLtBitmap>& GetTextureBitmap() const { return m_pattern2D.picture; }
    void SetTextureBitmap(CPtr<OrvexGDI::CLtBitmap> picture);

    // Reflection picture: what the surface mirrors, seen straight on. A flat part shows the picture's centre,
    // slopes show towards its edges (turned by the rotation, radians; scale > 1 shows less of it); it is mixed
    // over the lit colour by the specular factor (at most 1) and the picture's alpha.
    bool IsReflectionEnabled() const { return m_reflectEnabled; }
    void SetReflectionEnabled(bool on) { m_reflectEnabled = on; }
    double GetReflectionScale() const { return m_reflectScale; }
    void SetReflectionScale(double scale);
    double GetReflectionRotation() const { return m_reflectRotation; }
    void SetReflectionRotation(double radians);
    const CPtr<OrvexGDI::CLtBitmap>& GetReflectionBitmap() const { return m_reflectPicture; }
    void SetReflectionBitmap(CPtr<OrvexGDI::CLtBitmap> picture);

    // Transparency: flat parts let max (0..1) of what lies below show through, the steepest parts min.
    bool IsTransparencyEnabled() const { return m_transEnabled; }
    void SetTransparencyEnabled(bool on) { m_transEnabled = on; }
    double GetTransparencyMin() const { return m_transMin; }
    double GetTransparencyMax() const { return m_transMax; }
    void SetTransparency(double min, double max);

    double GetInputReach() const override;
    void ScaleBy(double f, const CLayerEffects& set) override;
    void SetTween(const CLayerEffect& a, const CLayerEffect& b, double t) override;
    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CLayerEffect& other) const override;

private:
    struct TiledPicture {
        bool enabled = false;
        double scale = 1.0;
        double x = 0.5, y = 0.5;
        bool flipFlop = false;
        CPtr<OrvexGDI::CLtBitmap> picture;
        bool operator==(const TiledPicture& o) const;
    };

    double m_diffuse = 1.0;
    double m_specular = 0.5;
    COLORREF m_specularColour = 0xFFFFFF;
    double m_specularExponent = 20.0;
    double m_ambient = 0.2;
    COLORREF m_ambientColour = 0xFFFFFF;
    double m_soften = 0.0;
    CPointLightArray m_lights;
    bool m_lightingEnabled = true;
    bool m_bumpEnabled = false;
    double m_bumpDepth;
    double m_bumpBevelDepth = 0.0;
    bool m_bumpLinear = true;
    C3DTexture m_bumpTexture;
    bool m_patternEnabled = false;
    int m_patternOpacity = 255;
    int m_patternBlend = 0;
    double m_patternDepth = 1.0;
    double m_patternDisplacement = 0.0;
    double m_patternSoften = 0.0;
    C3DTexture m_patternTexture;
    bool m_transEnabled = false;
    double m_transMin = 0.2;
    double m_transMax = 0.6;
    double m_pictureUnit = 1.0;
    TiledPicture m_bump2D;
    double m_bump2DDepth = 1.0;
    TiledPicture m_pattern2D;
    double m_pattern2DDisplacement = 0.1;
    bool m_reflectEnabled = false;
    double m_reflectScale = 1.0;
    double m_reflectRotation = 0.0;
    CPtr<OrvexGDI::CLtBitmap> m_reflectPicture;
};

// The shading of one pass of a 3-D effect over a target raster. Made once per pass from the object's alpha at
// the target's pixels; then Shade runs for each pixel, from any thread.
class CPhongShader {
public:
    // alpha: the object's coverage at each target pixel; k: pixels per world unit; origin: the world position
    // (relative to the object's anchor) of the target's pixel (0, 0). False when aborted.
    bool Prepare(const CPhongBevelEffect& effect, const RasterPixels::Plane& alpha, double k, double originX,
                 double originY, const OrvexGDI::AbortFlag* abort);
    // Lights the straight colour bgr (0..1) at the pixel; coverage is multiplied by what the transparency ramp
    // lets show.
    void Shade(int x, int y, float bgr[3], float& coverage) const;
    // The height of the relief at the pixel, held to the raster's edge.
    float HeightAt(int x, int y) const;

    // A picture as straight 0xAARRGGBB values, read with wrapping or clamping.
    struct Pixels {
        std::vector<std::uint32_t> argb;
        int width = 0, height = 0;
        bool Empty() const { return argb.empty(); }
        // Bilinear at picture position (u, v); tiles wrap, mirrored every other one when flip-flop; else
        // clamped to the edge when clamp.
        void Sample(double u, double v, bool flipFlop, bool clamp, float out[4]) const;
    };

private:
    // The picture position of target pixel (x, y) for a tiled picture.
    void TilePosition(const Pixels& pixels, double scale, double px, double py, double x, double y, double& u,
                      double& v) const;
    // The 3D pattern's colours read over the finished relief, softened. False when aborted.
    bool PreparePattern(const RasterPixels::Plane& alpha, const OrvexGDI::AbortFlag* abort);
    // The surface's unit normal at the pixel.
    void NormalAt(int x, int y, float& nx, float& ny, float& nz) const;

    struct Light {
        float x, y, z;   // towards the light
        float hx, hy, hz;   // half-way between it and the eye
        float b, g, r;
    };
    const CPhongBevelEffect* m_effect = nullptr;
    std::vector<float> m_height;
    // The 3D pattern's straight colour (b, g, r) and strength at each pixel; empty when it lays none.
    std::vector<float> m_pattern;
    int m_width = 0;
    int m_heightRows = 0;
    std::vector<Light> m_lights;
    double m_k = 1.0, m_originX = 0.0, m_originY = 0.0;
    Pixels m_patternPicture, m_reflection;
};
