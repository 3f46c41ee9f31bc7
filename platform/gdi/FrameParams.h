#pragma once
// CFrameParams: how a picture is drawn as a tiled frame around a rectangle: the width of the frame band and
// whether the picture's edge pieces repeat or stretch along the sides. DrawPictureBox draws a placeholder for a
// picture (its box, both diagonals and its file name) where pictures are shown as boxes.
#include "platform/win/Rect.h"

#include <QString>

class IClassProperty;

namespace OrvexGDI {

class IRenderTarget;

class CFrameParams {
public:
    enum Mode { Repeat = 0, Stretch = 1 };
    // The band is at most this wide (ten inches), however a file sets it.
    static constexpr int kMaxWidth = 720000;

    int GetWidth() const { return m_width; }
    void SetWidth(int width);
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode == Stretch ? Stretch : Repeat; }

    friend bool operator==(const CFrameParams&, const CFrameParams&) = default;

    // "Width", "Mode".
    bool GetProperties(IClassProperty* node) const;
    bool SetProperties(IClassProperty* node);

private:
    int m_width = 36000;
    int m_mode = Repeat;
};

// The box outlined (one 96-dpi pixel wide) with its diagonals and the file name at its top-left, in world units.
void DrawPictureBox(IRenderTarget& target, const CRect& box, const QString& fileName);

} // namespace OrvexGDI

using OrvexGDI::CFrameParams;
