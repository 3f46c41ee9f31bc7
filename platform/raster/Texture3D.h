#pragma once
// Procedural textures for the 3-D layer effect: a function of the page position (CFunction and its six kinds)
// shaped by bias and gain and looked up in a gradient (C3DGradient). The bump map reads the gradient's grey
// level as height; the 3-D pattern reads its colour and alpha. Positions are in texture units: world units
// divided by the texture's unit length, which follows the effect when it is scaled, so the texture stays put
// on the object at every zoom. Every kind is seeded, so the same settings draw the same pixels everywhere.
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class IClassProperty;

// The kinds, by the type numbers files and styles use.
enum class TextureFunctionType : int {
    Noise = 0,
    Sum = 1,
    SumAbs = 2,
    SineSumAbs = 3,
    Chequerboard = 4,
    Stripe = 5,
};

class CFunction {
public:
    virtual ~CFunction() = default;
    virtual std::unique_ptr<CFunction> Clone() const = 0;
    virtual TextureFunctionType GetType() const = 0;
    // The value at (x, y) in texture units, 0..1.
    virtual double Evaluate(double x, double y) const = 0;
    bool operator==(const CFunction& other) const { return IsEqual(other); }

    // Persist: each kind its own values; reading clamps them.
    virtual void Write(IClassProperty* node) const = 0;
    virtual void Read(const IClassProperty* node) = 0;

protected:
    virtual bool IsEqual(const CFunction& other) const = 0;
};

// A new function of that type number; null for numbers outside 0..5.
std::unique_ptr<CFunction> NewTextureFunction(int type);

// Smooth gradient noise over cells of the wavelength, 0.5 on average, spread by the amplitude. Clipping
// brings values outside 0..1 back: 0 cuts them, 1 folds them back, 2 wraps them round.
class CFunction_Noise : public CFunction {
public:
    std::unique_ptr<CFunction> Clone() const override { return std::make_unique<CFunction_Noise>(*this); }
    TextureFunctionType GetType() const override { return TextureFunctionType::Noise; }
    double Evaluate(double x, double y) const override;

    double GetWavelength() const { return m_wavelength; }
    void SetWavelength(double w);
    double GetAmplitude() const { return m_amplitude; }
    void SetAmplitude(double a);
    int GetSeed() const { return m_seed; }
    void SetSeed(int seed) { m_seed = seed; }
    int GetClipping() const { return m_clipping; }
    void SetClipping(int clipping);

    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CFunction& other) const override;

private:
    double m_wavelength = 32.0;
    double m_amplitude = 1.0;
    int m_seed = 0;
    int m_clipping = 0;
};

// Octaves of noise added up, each finer by the lacunarity and weaker by the persistence: clouds.
class CFunction_Sum : public CFunction {
public:
    std::unique_ptr<CFunction> Clone() const override { return std::make_unique<CFunction_Sum>(*this); }
    TextureFunctionType GetType() const override { return TextureFunctionType::Sum; }
    double Evaluate(double x, double y) const override;

    double GetLacunarity() const { return m_lacunarity; }
    void SetLacunarity(double l);
    int GetOctaves() const { return m_octaves; }
    void SetOctaves(int octaves);
    double GetPersistence() const { return m_persistence; }
    void SetPersistence(double p);

    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CFunction& other) const override;

private:
    double m_lacunarity = 2.17;
    int m_octaves = 5;
    double m_persistence = 0.5;
};

// As the sum, of the octaves' sizes: veins and flames.
class CFunction_SumAbs : public CFunction {
public:
    std::unique_ptr<CFunction> Clone() const override { return std::make_unique<CFunction_SumAbs>(*this); }
    TextureFunctionType GetType() const override { return TextureFunctionType::SumAbs; }
    double Evaluate(double x, double y) const override;
    void Write(IClassProperty*) const override {}
    void Read(const IClassProperty*) override {}

protected:
    bool IsEqual(const CFunction& other) const override { return other.GetType() == GetType(); }
};

// Waves along x disturbed by the octaves' sizes: marble.
class CFunction_SineSumAbs : public CFunction {
public:
    std::unique_ptr<CFunction> Clone() const override { return std::make_unique<CFunction_SineSumAbs>(*this); }
    TextureFunctionType GetType() const override { return TextureFunctionType::SineSumAbs; }
    double Evaluate(double x, double y) const override;

    double GetTurbulence() const { return m_turbulence; }
    void SetTurbulence(double t);
    double GetPhaseScale() const { return m_phaseScale; }
    void SetPhaseScale(double s);

    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CFunction& other) const override;

private:
    double m_turbulence = 400.0;
    double m_phaseScale = 0.031415926535897934;
};

// Squares of the wavelength, 0 and 1 alternating.
class CFunction_Chequerboard : public CFunction {
public:
    std::unique_ptr<CFunction> Clone() const override { return std::make_unique<CFunction_Chequerboard>(*this); }
    TextureFunctionType GetType() const override { return TextureFunctionType::Chequerboard; }
    double Evaluate(double x, double y) const override;

    double GetWavelength() const { return m_wavelength; }
    void SetWavelength(double w);

    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CFunction& other) const override;

private:
    double m_wavelength = 32.0;
};

// Soft stripes across the direction given by the angle (radians), seen from the elevation (radians: the
// stripes narrow as it falls).
class CFunction_Stripe : public CFunction {
public:
    std::unique_ptr<CFunction> Clone() const override { return std::make_unique<CFunction_Stripe>(*this); }
    TextureFunctionType GetType() const override { return TextureFunctionType::Stripe; }
    double Evaluate(double x, double y) const override;

    double GetWavelength() const { return m_wavelength; }
    void SetWavelength(double w);
    double GetAngle() const { return m_angle; }
    void SetAngle(double radians);
    double GetElevation() const { return m_elevation; }
    void SetElevation(double radians);

    void Write(IClassProperty* node) const override;
    void Read(const IClassProperty* node) override;

protected:
    bool IsEqual(const CFunction& other) const override;

private:
    double m_wavelength = 32.0;
    double m_angle = 0.0;
    double m_elevation = 0.0;
};

// Colour and alpha (0xAARRGGBB) by position 0..1, straight between keys.
class C3DGradient {
public:
    struct Key {
        double pos;
        std::uint32_t argb;
        bool operator==(const Key&) const = default;
    };
    // Create: opaque black at 0 to opaque white at 1 (so heights rise from 0 to 255).
    C3DGradient();
    explicit C3DGradient(std::vector<Key> keys);

    const std::vector<Key>& GetKeys() const { return m_keys; }
    // Positions are clamped to 0..1 and sorted; an empty list gives the default ramp.
    void SetKeys(std::vector<Key> keys);
    std::uint32_t ColourAt(double pos) const;
    // The grey level at pos, 0..255.
    double HeightAt(double pos) const;
    bool operator==(const C3DGradient& other) const { return m_keys == other.m_keys; }

    void Write(IClassProperty* node) const;
    void Read(const IClassProperty* node);

private:
    std::vector<Key> m_keys;
};

class C3DTexture {
public:
    // Create: noise at the default settings over the default ramp, one texture unit per world unit.
    C3DTexture();
    C3DTexture(const C3DTexture& other);
    C3DTexture& operator=(const C3DTexture& other);
    ~C3DTexture();

    // Inspect
    const CFunction* GetFunction() const { return m_function.get(); }
    CFunction* GetFunction() { return m_function.get(); }
    const C3DGradient& GetGradient() const { return m_gradient; }
    double GetXScale() const { return m_xScale; }
    double GetYScale() const { return m_yScale; }
    double GetBias() const { return m_bias; }
    double GetGain() const { return m_gain; }
    // World units per texture unit.
    double GetUnit() const { return m_unit; }
    // The function's value at a world position, shaped by bias and gain: 0..1.
    double ValueAt(double worldX, double worldY) const;
    bool operator==(const C3DTexture& other) const;

    // Change (values are clamped; a null function is ignored)
    void SetFunction(std::unique_ptr<CFunction> function);
    void SetGradient(const C3DGradient& gradient) { m_gradient = gradient; }
    void SetXScale(double s);
    void SetYScale(double s);
    void SetBias(double b);
    void SetGain(double g);
    void SetUnit(double unit);

    // Persist: "Type", "XScale", "YScale", "Bias", "Gain", "Unit", the function's values in "Function" and
    // the gradient in "Gradient".
    void Write(IClassProperty* node) const;
    void Read(const IClassProperty* node);

private:
    std::unique_ptr<CFunction> m_function;
    C3DGradient m_gradient;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    double m_bias = 0.5;
    double m_gain = 0.5;
    double m_unit = 1.0;
};
