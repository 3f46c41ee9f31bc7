#pragma once
// The frame studio: a small modal dialog showing a picture on which the user draws oval holes with the mouse.
// Its output is the picture with the holes cut out (transparent). In crop-outline mode the user draws the one
// oval of the picture to keep instead, and the output is that outline. Like every modal question it goes
// through the responder, so that tests and scripts answer it (dialog id kStudioDialogId).
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <optional>
#include <vector>

class QWidget;

namespace OrvexGDI {
class CLtBitmap;
}

namespace OrvexCrop {

class CCropperStudio {
public:
    static constexpr int kStudioDialogId = 7110;
    enum OutputType { OutputNone = 0, OutputCutOut = 1, OutputCropOutline = 2 };

    explicit CCropperStudio(QWidget* parent = nullptr);
    ~CCropperStudio();

    // The picture to cut holes in (32 bits with alpha or any depth) and where its top-left lies.
    void SetSourceImage(const CPtr<OrvexGDI::CLtBitmap>& image, const CPoint& origin = CPoint());
    // Holes in picture pixels; the user adds more in the dialog.
    void AddHole(const CRect& hole);
    const std::vector<CRect>& GetHoles() const { return m_holes; }
    // Crop-outline mode: a drag draws the oval to keep (a new drag replaces it); the output is its outline.
    void SetCropOutlineMode(bool on) { m_outlineMode = on; }
    bool IsCropOutlineMode() const { return m_outlineMode; }
    // The oval to keep in picture pixels; none until one is drawn or set.
    void SetCropOutline(const CRect& oval);
    std::optional<CRect> GetCropOutline() const { return m_outline; }

    // Shows the dialog; true when the user pressed OK.
    bool DoImage();
    // Once OK was pressed with a picture: the cut-out, or in crop-outline mode the outline when one was drawn;
    // else none.
    int GetOutputType() const;
    // The picture with the holes transparent (32 bits with alpha), and its bounds in the source.
    CPtr<OrvexGDI::CLtBitmap> GetOutputImage() const;
    CRect GetOutputBounds() const;

private:
    QWidget* m_parent;
    CPtr<OrvexGDI::CLtBitmap> m_source;
    CPoint m_origin;
    std::vector<CRect> m_holes;
    bool m_outlineMode = false;
    std::optional<CRect> m_outline;
    bool m_accepted = false;
};

} // namespace OrvexCrop
