#pragma once
// Image adjustments: CFilterParams and its kinds hold the settings of one adjustment (or, as a composite, an
// ordered chain of them), persist them, and make the filter that applies them to a picture. Values read from
// files are clamped to their ranges.
//
// Type numbers: 1 composite, 4 brightness and contrast, 24 red eye, 25 levels, 27 hue, saturation and
// lightness.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Rect.h"

#include <array>
#include <memory>
#include <vector>

namespace OrvexGDI {

class CEffectFilter;

class CFilterParams : public OCObject, public virtual IPropHandler {
public:
    enum Type { Composite = 1, BrightnessContrast = 4, RedEye = 24, Levels = 25, HSL = 27 };
    // The support mask callers set on parameters read from files: every kind of picture.
    static constexpr unsigned kAllSupport = 0xFFFFF;

    ~CFilterParams() override = default;

    // Inspect
    virtual std::unique_ptr<CFilterParams> Clone() const = 0;
    virtual int GetType() const = 0;
    // Cheap enough to apply to the shown copy of a picture each time it is drawn; the others are applied once
    // to a full copy in the background.
    virtual bool CanApplyAtDrawTime() const = 0;
    // The pixel formats the filter works on (a SupportedFormat mask).
    virtual unsigned ImageSupport() const;
    // Whether the settings change a picture at all.
    virtual bool IsIdentity() const = 0;
    virtual bool IsEqual(const CFilterParams& other) const = 0;
    unsigned GetSupportMask() const { return m_supportMask; }
    void SetSupportMask(unsigned mask) { m_supportMask = mask; }

    // Use
    virtual std::unique_ptr<CEffectFilter> CreateFilter() const = 0;

protected:
    CFilterParams() = default;
    CFilterParams(const CFilterParams&) = default;

private:
    unsigned m_supportMask = kAllSupport;
};

// An ordered chain of adjustments, applied first to last.
class CCompositeFilterParams : public CFilterParams {
    OC_DECLARE_DYNCREATE()
public:
    CCompositeFilterParams() = default;
    CCompositeFilterParams(const CCompositeFilterParams& other);

    void AddParams(std::unique_ptr<CFilterParams> params);
    int GetCount() const { return static_cast<int>(m_children.size()); }
    const CFilterParams* GetAt(int index) const;

    std::unique_ptr<CFilterParams> Clone() const override;
    int GetType() const override { return Composite; }
    bool CanApplyAtDrawTime() const override;
    bool IsIdentity() const override;
    bool IsEqual(const CFilterParams& other) const override;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    // "Params": one item per child, under its class name.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<std::unique_ptr<CFilterParams>> m_children;
};

// Brightness and contrast, each -100..100.
class CBrightnessContrastParams : public CFilterParams {
    OC_DECLARE_DYNCREATE()
public:
    CBrightnessContrastParams() = default;
    CBrightnessContrastParams(int brightness, int contrast);

    int GetBrightness() const { return m_brightness; }
    int GetContrast() const { return m_contrast; }

    std::unique_ptr<CFilterParams> Clone() const override;
    int GetType() const override { return BrightnessContrast; }
    bool CanApplyAtDrawTime() const override { return true; }
    bool IsIdentity() const override { return m_brightness == 0 && m_contrast == 0; }
    bool IsEqual(const CFilterParams& other) const override;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    // "Brightness", "Contrast".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    int m_brightness = 0;
    int m_contrast = 0;
};

// Input levels per channel (0 master, 1 red, 2 green, 3 blue, 4 alpha): input 1 maps to 0 and input 2 to
// 255. An automatic kind measures the picture when the filter runs: 25 stretches each colour channel, 26
// stretches all colour channels alike.
class CLevelsParams : public CFilterParams {
    OC_DECLARE_DYNCREATE()
public:
    enum Auto { None = 0, AutoLevels = 25, AutoContrast = 26 };
    static constexpr int kChannels = 5;

    explicit CLevelsParams(int autoKind = None);

    int GetAuto() const { return m_auto; }
    int GetInput1(int channel) const;
    int GetInput2(int channel) const;
    void SetInput1(int channel, int value);
    void SetInput2(int channel, int value);

    std::unique_ptr<CFilterParams> Clone() const override;
    int GetType() const override { return Levels; }
    bool CanApplyAtDrawTime() const override { return false; }
    bool IsIdentity() const override;
    bool IsEqual(const CFilterParams& other) const override;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    // "Auto", "Input1", "Input2" (five values each, as a point list of (low, high) is not needed).
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    int m_auto = None;
    std::array<int, kChannels> m_input1{};
    std::array<int, kChannels> m_input2{255, 255, 255, 255, 255};
};

// Hue turn (-180..180 degrees), saturation and lightness (-100..100).
class CHSLParams : public CFilterParams {
    OC_DECLARE_DYNCREATE()
public:
    CHSLParams() = default;
    CHSLParams(int hue, int saturation, int lightness);

    int GetHue() const { return m_hue; }
    int GetSaturation() const { return m_saturation; }
    int GetLightness() const { return m_lightness; }

    std::unique_ptr<CFilterParams> Clone() const override;
    int GetType() const override { return HSL; }
    bool CanApplyAtDrawTime() const override { return true; }
    bool IsIdentity() const override { return m_hue == 0 && m_saturation == 0 && m_lightness == 0; }
    bool IsEqual(const CFilterParams& other) const override;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    // "Hue", "Saturation", "Lightness".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    int m_hue = 0;
    int m_saturation = 0;
    int m_lightness = 0;
};

// Red-eye removal inside circles (a point with a radius) and rectangles, in picture pixels.
class CRedEyeParams : public CFilterParams {
    OC_DECLARE_DYNCREATE()
public:
    // At most this many areas are kept (more from a file are dropped).
    static constexpr int kMaxAreas = 256;

    void AddPoint(const CPoint& centre, int radius);
    void AddRect(const CRect& rect);
    // The areas as rectangles; a point's is the square around its circle.
    const std::vector<CRect>& GetAreas() const { return m_areas; }
    const std::vector<bool>& GetRound() const { return m_round; }

    std::unique_ptr<CFilterParams> Clone() const override;
    int GetType() const override { return RedEye; }
    bool CanApplyAtDrawTime() const override { return false; }
    bool IsIdentity() const override { return m_areas.empty(); }
    bool IsEqual(const CFilterParams& other) const override;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    // "Areas": one item per area with "Rect" and "Round".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<CRect> m_areas;
    std::vector<bool> m_round;
};

// The parameters of type within the tree, depth first; null when absent.
const CFilterParams* FindFilterParams(const CFilterParams* params, int type);
CFilterParams* FindFilterParams(CFilterParams* params, int type);
// A new tree like tree in which every node of the replacement's type is a copy of the replacement;
// composites are rebuilt, other nodes cloned.
std::unique_ptr<CFilterParams> ReplaceFilterParams(const CFilterParams& replacement, const CFilterParams& tree);

} // namespace OrvexGDI

using OrvexGDI::CBrightnessContrastParams;
using OrvexGDI::CCompositeFilterParams;
using OrvexGDI::CFilterParams;
using OrvexGDI::CHSLParams;
using OrvexGDI::CLevelsParams;
using OrvexGDI::CRedEyeParams;
