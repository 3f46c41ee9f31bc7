#pragma once
// CDrawPreferences: the user's preferences that change how objects draw. The preferences implement it and hand
// their one instance over through the source they set; without one (a program that keeps no preferences),
// objects draw as with the preferences' first values.
class CDrawPreferences {
public:
    using Source = const CDrawPreferences* (*)();

    // The instance the source answers, or null without a source.
    static const CDrawPreferences* Instance();
    static void SetSource(Source source);

    // "Text Frames": frames without a visible outline show their guide.
    virtual bool ShowsTextFrames() const = 0;
    // The largest side, in pixels, of a layer-effect raster.
    virtual int GetEffectRasterLimit() const = 0;
    // "Draw filter effects".
    virtual bool DrawsFilterEffects() const = 0;

protected:
    CDrawPreferences() = default;
    ~CDrawPreferences() = default;
};
