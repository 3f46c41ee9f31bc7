#pragma once
// OrvexCrop::CBackgroundCutter: the background cutter. It shows the full picture, previewed screen-sized, with
// what it takes away shaded: Remove Colour (a click takes away the connected area within Tolerance of the
// clicked colour), the Keep and Remove brushes (1-200 px) correct the mask, Feather (0-50 px) softens it. OK makes
// a Cut-out Picture (the kept area's bounds, transparent outside) or a Crop Outline (the mask, whose outline the
// caller traces), keeping the original or not; a mask that keeps nothing disables OK. Its space has 1000 units
// per picture pixel. Like every modal question it goes through the responder, so that tests and scripts answer
// it: a scripted answer may work on Running() before it answers.
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <memory>

class O2DPolyCurve;
class QWidget;

namespace OrvexACC {
class ContextDef;
}

namespace OrvexGDI {
class CLtBitmap;
}

namespace OrvexCrop {

class CutoutMask;

class CBackgroundCutter {
public:
    static constexpr int kDialogId = 7130;
    static constexpr int kUnitsPerPixel = 1000;
    // The shortcut context of the cutter's commands.
    static constexpr int kAcceleratorContext = 3;
    static int GetAcceleratorContext() { return kAcceleratorContext; }
    enum OutputType { OutputNone = 0, OutputCutOut = 1, OutputCropOutline = 2 };
    enum Tool { RemoveColour = 0, KeepBrush = 1, RemoveBrush = 2 };
    // The cutter's commands, as its shortcut context lists them.
    enum Command { ZoomIn = 36101, ZoomOut, ZoomToFit, UndoStep, RedoStep, BrushLarger, BrushSmaller };

    // The cutter's shortcut context (named "Remove Picture Background"), its commands with their default keys
    // (the brush size on [ and ]), at index.
    static std::unique_ptr<OrvexACC::ContextDef> InitAcceleratorContext(int index);

    explicit CBackgroundCutter(QWidget* parent);
    ~CBackgroundCutter();
    CBackgroundCutter(const CBackgroundCutter&) = delete;
    CBackgroundCutter& operator=(const CBackgroundCutter&) = delete;

    // The picture, at full size, and where its top-left lies; every pixel starts kept.
    void SetSourceImage(const CPtr<OrvexGDI::CLtBitmap>& image, const CPoint& origin = CPoint());
    // Units of the cutter's space per picture pixel (the program passes 1000 both ways).
    void SetScale(double x, double y);
    // An outline in the cutter's space: the mask starts as its inside.
    void SetCropCurve(const O2DPolyCurve& curve);

    // A person's choices (scripts set them too).
    CutoutMask* GetMask() const { return m_mask.get(); }
    int GetTolerance() const { return m_tolerance; }
    void SetTolerance(int tolerance);
    int GetBrushSize() const { return m_brushSize; }
    void SetBrushSize(int size);
    int GetFeather() const { return m_feather; }
    void SetFeather(int feather);
    bool GetRetain() const { return m_retain; }
    void SetRetain(bool retain) { m_retain = retain; }
    // Cut-out Picture or Crop Outline, as chosen (before OK: the choice; after: the output).
    void SetOutputChoice(int type);
    int GetOutputChoice() const { return m_choice; }

    // Shows the cutter; true when OK was pressed and the mask keeps something.
    bool DoImage();
    // After OK: the chosen output; otherwise OutputNone.
    int GetOutputType() const;
    // The cut-out picture (32 bits, transparent outside the kept area); null unless the output is a cut-out.
    CPtr<OrvexGDI::CLtBitmap> GetOutputImage() const;
    // The cut-out's bounds in the cutter's space.
    CRect GetOutputBounds() const;
    // The mask as a picture whose alpha is the mask, to trace the crop outline from; null when nothing is kept.
    CPtr<OrvexGDI::CLtBitmap> GetMaskPicture() const;
    // The cutter whose DoImage is running, else null.
    static CBackgroundCutter* Running();

    // The commands of the cutter's shortcut context (the window's keys run them too).
    void RunCommand(int command);

private:
    class Window;
    bool RunWindow();

    QWidget* m_parent;
    CPtr<OrvexGDI::CLtBitmap> m_source;
    CPoint m_origin;
    double m_scaleX = kUnitsPerPixel;
    double m_scaleY = kUnitsPerPixel;
    std::unique_ptr<CutoutMask> m_mask;
    int m_tolerance = 20;
    int m_brushSize = 20;
    int m_feather = 0;
    bool m_retain = false;
    int m_choice = OutputCutOut;
    bool m_accepted = false;
    Window* m_shown = nullptr;
};

} // namespace OrvexCrop
