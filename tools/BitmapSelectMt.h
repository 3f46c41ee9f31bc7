#pragma once
// CBitmapSelectMt: the select tool for pictures. Besides selecting and moving it has two pick modes, each for
// one drag: Transparent Colour samples the colour under the pointer (on the picture or anywhere on screen, with
// a magnifier) and makes it the picture's clear colour; Remove Red Eye adds the clicked point or the dragged
// rectangle, in the picture's own pixels, to the picture's red-eye correction. Each pick is one undo step.
#include "tools/ColourPicker.h"
#include "tools/SelectMt.h"

class CCmdUI;
class CNewBitmapDo;

class CBitmapSelectMt : public CSelectMt {
public:
    enum PickMode : int { kPickNone = 0, kPickTransparentColour = 1, kPickRedEye = 2 };

    CBitmapSelectMt();
    ~CBitmapSelectMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CBitmapSelectMt"); }

    // ---- Bar ----
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    void BuildContextBar() override;

    // ---- Press and drag ----
    bool DrawsDragRect() const override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    // In a pick mode the press starts the pick's drag: its release applies the pick, Escape drops it, and
    // either returns to selecting.
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    bool GetCursor(HCURSOR& out) const override;

    // ---- Picking ----
    int GetPickMode() const { return m_pickMode; }
    CColourPicker& GetColourPicker() { return m_picker; }
    // The picked colour becomes the single selected picture's clear colour (and palette index when its palette
    // holds it); nothing without a picture or a colour.
    void ApplyTransparentColour();
    // The drag rectangle, in the picture's pixels, joins its red-eye correction: a point for a click, else a
    // rectangle.
    void ApplyRedEye();
    // The drag rectangle in the selected picture's pixels; none without a picture with a bitmap.
    std::optional<CRect> DragRectInPicturePixels() const;
    // The radius a clicked red-eye point corrects, in pixels, for a picture of that size.
    static int RedEyePointRadius(const CSize& pixels);

    // ---- Commands ----
    void OnTransparentColour();
    void OnUpdateTransparentColour(CCmdUI* cmdUI);
    void OnRemoveRedEye();
    void OnUpdateRemoveRedEye(CCmdUI* cmdUI);

    // Whether the selection stands for a picture whose resource yields its bitmap.
    static bool HasSelectedPictureBitmap(const CSelection* selection);
    // The only selected object when it is a picture.
    static CPtr<CNewBitmapDo> GetSinglePicture(const CSelection* selection);

protected:
    DECLARE_MESSAGE_MAP()

private:
    class CPickDrag;

    void sampleAtDragPoint();
    void endPick();

    int m_pickMode = kPickNone;
    CColourPicker m_picker;
};
