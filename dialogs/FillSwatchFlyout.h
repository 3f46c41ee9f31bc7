#pragma once
// FillSwatchFlyout: a colour picker under a button: the solid colours of a document's colour table, after a
// no-colour cell when asked, and "More Colours..." for the colour selector. It holds one colour (none for the
// no-colour cell), which the caller reads after tracking unless the flyout closed without a choice. Every
// change is told to the owner (WM_COMMAND: the swatch id 16004, code 0x100).
#include "platform/ui/FillSwatchFlyout.h"

#include <memory>

class CVantilDoc;
namespace OrvexGDI {
class CColour;
}

class FillSwatchFlyout : public OrvexUiGdi::CFillSwatchFlyoutBase {
public:
    static constexpr UINT kSwatchId = 16004;
    static constexpr int kMoreColoursId = 2935;

    // first is kept for callers and read nowhere; includeNone adds the no-colour cell first.
    FillSwatchFlyout(bool first, bool includeNone);
    ~FillSwatchFlyout() override;

    // The owner told of changes, and the colour held as the flyout opens (selected when listed).
    void SetOwner(CWnd* owner, std::unique_ptr<OrvexGDI::CColour> colour);
    void SetDocument(CVantilDoc* document) { m_document = document; }
    CVantilDoc* GetDocument() const { return m_document; }
    void SetColour(COLORREF rgb);
    void AdoptColour(std::unique_ptr<OrvexGDI::CColour> colour);
    // The colour held; null for none.
    const OrvexGDI::CColour* GetColour() const { return m_colour.get(); }

    // ---- What the flyout does (public for scripts and tests) ----
    int AddCells(int first) override;
    void OnSelectionChanged() override;
    // "More Colours...": the colour selector on the held colour; OK holds its colour and closes the flyout
    // with it chosen, Cancel keeps the colour held.
    void EditFill() override;

    // The swatches of the colour flyouts: small colour squares, six across a pane's flyout.
    static constexpr int kColourCellSize = 21;

protected:
    BOOL Flyout(CPoint point, CWnd* parent) override;
    std::unique_ptr<OrvexUiGdi::CFillSwatch> CreateSwatch() override;
    bool IncludesNone() const { return m_includeNone; }

private:
    bool m_includeNone;
    CVantilDoc* m_document = nullptr;
    std::unique_ptr<OrvexGDI::CColour> m_colour;
};
