#pragma once
// AnimationOptions: the export settings of an animation document: the stage colour, the quality of pictures
// inside the movie, the movie format version, the frame rate and whether the stage is transparent. The
// document keeps one set and writes it with its own properties; the page-setup command copies it for undo.
#include "platform/kernel/ICloneable.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/WinTypes.h"

#include <QtGlobal>

class AnimationOptions : public virtual IPropHandler, public ICloneable {
public:
    static constexpr COLORREF kDefaultBackgroundColour = 0xFFFFFF;   // white
    static constexpr quint8 kDefaultBitmapQuality = 85;
    static constexpr quint8 kDefaultFlashVersion = 6;
    static constexpr quint8 kDefaultFramesPerSecond = 24;

    AnimationOptions() = default;
    AnimationOptions(const AnimationOptions&) = default;
    AnimationOptions& operator=(const AnimationOptions&) = default;
    ~AnimationOptions() override = default;

    // Inspect and change
    COLORREF GetBackgroundColour() const { return m_backgroundColour; }
    void SetBackgroundColour(COLORREF colour) { m_backgroundColour = colour; }
    quint8 GetFlashBitmapQuality() const { return m_bitmapQuality; }
    void SetFlashBitmapQuality(quint8 quality) { m_bitmapQuality = quality; }
    quint8 GetFlashVersion() const { return m_flashVersion; }
    void SetFlashVersion(quint8 version) { m_flashVersion = version; }
    quint8 GetFramesPerSecond() const { return m_framesPerSecond; }
    void SetFramesPerSecond(quint8 fps) { m_framesPerSecond = fps; }
    bool GetTransparentBackground() const { return m_transparentBackground; }
    void SetTransparentBackground(bool on) { m_transparentBackground = on; }

    // Copy: a new set with these five values; the caller owns it.
    ICloneable* Clone() const override;

    // Persist. Writes each value that differs from its default (all when the node writes defaults), then
    // "Schema" 1. Reads the current names when "Schema" is above 0, else the older ones; numbers that do not
    // fit a byte are clamped to 0..255 and fractions dropped. Both return false only for a null node.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    QString GetRuntimeClassName() const override;

private:
    void ReadCurrentNames(const IClassProperty* node);
    void ReadOlderNames(const IClassProperty* node);

    COLORREF m_backgroundColour = kDefaultBackgroundColour;
    quint8 m_bitmapQuality = kDefaultBitmapQuality;
    quint8 m_flashVersion = kDefaultFlashVersion;
    quint8 m_framesPerSecond = kDefaultFramesPerSecond;
    bool m_transparentBackground = false;
};
