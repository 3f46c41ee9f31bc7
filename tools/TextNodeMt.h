#pragma once
// CTextNodeMt: the node tool of one artistic text. Instead of dialogs it offers handles on the page: one per
// letter, with which letters are selected (a click, Shift toggles), moved off their place and, one at a time,
// turned by a rotation handle beside the letter (15-degree steps with Shift); a letter-spacing handle at the
// right below the text and a leading handle at its left, dragged to space the letters or the lines; a measure
// handle at the right above the text, dragged to set the width the text wraps at (wrapping ends once the text
// fits on its lines). While those three are dragged a copy of the text shows the result. Each drag is one undo
// step, Esc cancels it, and a double click on a handle resets what it sets. Any change of the document or of the
// selection clears the letters' selection.
#include "platform/kernel/Ptr.h"
#include "tools/NodeMt.h"

#include <optional>
#include <set>
#include <vector>

class CArtTextDo;
class CTextAtt;

class CTextNodeMt : public CNodeMt {
public:
    enum HandleKind : int { kNoHandle = -1, kLeading = 0, kLetterSpacing = 1, kMeasure = 2, kRotation = 3, kCharacter = 4 };
    // Hit modes: over a handle, then the drags.
    static constexpr int kHitHandle = HitMode::Tool;
    static constexpr int kDragLeading = HitMode::Tool + 1;
    static constexpr int kDragLetterSpacing = HitMode::Tool + 2;
    static constexpr int kDragMeasure = HitMode::Tool + 3;
    static constexpr int kDragMove = HitMode::Tool + 4;
    static constexpr int kDragRotate = HitMode::Tool + 5;
    static constexpr int kDragMarquee = HitMode::Tool + 6;

    CTextNodeMt();
    ~CTextNodeMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CTextNodeMt"); }
    // Exactly one artistic text.
    bool AcceptsSelection(const CSelection* selection) const override;

    // ---- Handles (spread coordinates) ----
    struct CharacterHandle {
        int index = 0;   // the letter's index in its story
        CPoint at;       // its place on the baseline, moved by its offset
        bool selected = false;
    };
    std::vector<CharacterHandle> GetCharacterHandles() const;
    std::optional<CPoint> GetObjectHandle(HandleKind kind) const;
    // 50 pixels from the one selected letter, across its baseline; none unless exactly one letter is selected.
    std::optional<CPoint> GetRotationHandle() const;
    // The handle under a tile point: its kind and, for letters and the rotation handle, the letter's index.
    std::pair<HandleKind, int> FindHandle(const CPoint& tile) const;
    const std::set<int>& GetSelectedCharacters() const;
    // The copy of the text that a leading, letter-spacing or measure drag changes as the mouse moves; null
    // otherwise. It belongs to no text root, so the document never sees it.
    const CTextAtt* GetPreview() const { return m_preview.get(); }
    // Sets the width the text wraps at and whether it wraps, as one undo step "Measure".
    void ApplyMeasure(double measure, bool wrapping);

    // ---- Tool events ----
    void OnUpdate(void* sender, int hint, void* object) override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void DoubleClickAction(const CPoint& point) override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    // At rest: the handles, and the buttons beside the selection.
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    // Over a handle and while it is dragged: the leading handle's up-down arrows, the spacing and measure
    // handles' left-right arrows, the rotation handle's turning arrows for the letter's angle.
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    CRect GetFeedbackBounds() const override;
    // The value a handle drag sets: leading, letter spacing, the measure (or that the text no longer wraps), a
    // letter's offset or its angle.
    QString GetDragLabelText() const override;
    // The text tool's bar without its tool button; the text-path presets for an artistic text.
    void BuildContextBar() override;
    // "Back" to the select tool beside the selection.
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override;

private:
    class MoveDrag;
    class RotateDrag;
    class SpacingDrag;
    class MarqueeDrag;

    CArtTextDo* artText() const;
    CTextAtt* text() const;
    // The transform from the text's column to spread coordinates, and back.
    O2DLtGeneral columnToSpread() const;
    CPoint toSpread(const CPoint& tile) const;
    // The width of the text's frame, the width it wraps at (text units).
    double wrapWidth() const;
    // The rotation of a letter (hundredths of a degree) and its offset (text units).
    int letterAngle(int index) const;
    // Applies a text command to the selected letters (or to the whole text) as one undo step.
    void applyToLetters(const CPtr<class CCmdOffsetAndAngle>& command);

    // What the letters' selection was taken against: the selected object and the undo history's top. The
    // selection holds only while both stay (the document's notices do not reach every view).
    struct EditStamp {
        const void* object = nullptr;
        const void* top = nullptr;
        int undo = 0;
        int redo = 0;
        bool operator==(const EditStamp&) const = default;
    };
    EditStamp currentStamp() const;
    void dropStaleSelection() const;
    void selectionTaken();

    mutable std::set<int> m_selected;
    EditStamp m_stamp;
    CPtr<CTextAtt> m_preview;
    HandleKind m_hoverKind = kNoHandle;
    int m_hoverIndex = -1;
    // Set while an edit of the tool's own runs, so that its update keeps the letters' selection.
    bool m_rebuilding = false;
};
