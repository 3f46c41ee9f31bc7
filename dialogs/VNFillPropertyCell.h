#pragma once
// CVNFillPropertyCell: a property-grid row that shows a fill as a swatch. A colour row holds a solid colour; a
// fill row holds a solid colour or no fill and offers "None" beside the swatch; a click on the swatch opens the
// colour flyout on the colour shown, and a choice there becomes the row's value (the grid hears of it once). A
// gradient row holds a gradient (or a plasma): its swatch opens the preset gradients of that kind, whose "Edit"
// opens the editor of that kind, so it stays of its kind. A transparency row holds a transparency or no fill
// (a linear ramp only, for the rows that keep one): its swatch opens the preset transparencies by kind with "No
// Transparency", and "None" beside it clears it. A viewer row shows any fill (a mesh, a picture) and cannot be
// changed here.
#include "controls/FillFlyout.h"
#include "platform/ui/PropertyGrid.h"

#include <QPointer>

#include <memory>

class CVantilDoc;
class QToolButton;
namespace OrvexGDI {
class CFill;
}

class CVNFillPropertyCell : public OrvexUiGdi::CPropertyCell, private CFillFlyoutInterface {
public:
    enum class Kind { Colour, Fill, Gradient, Transparency, Viewer };

    // A colour row (offerNone false) or a fill row (true) on a copy of fill; document gives the flyout's palette.
    CVNFillPropertyCell(int id, const QString& label, const OrvexGDI::CFill& fill, const CVantilDoc* document,
                        bool offerNone);
    // A gradient row on a copy of fill, or a viewer when fill is no gradient.
    static std::unique_ptr<CVNFillPropertyCell> MakeGradient(int id, const QString& label, const OrvexGDI::CFill& fill,
                                                             const CVantilDoc* document);
    // A transparency row on a copy of fill when it is a transparency it takes (linearOnly: a linear ramp), else
    // on none.
    static std::unique_ptr<CVNFillPropertyCell> MakeTransparency(int id, const QString& label,
                                                                 const OrvexGDI::CFill* fill, const CVantilDoc* document,
                                                                 bool linearOnly = true);
    // A row that only shows a copy of fill.
    static std::unique_ptr<CVNFillPropertyCell> MakeViewer(int id, const QString& label, const OrvexGDI::CFill& fill);
    ~CVNFillPropertyCell() override;

    Kind GetKind() const { return m_kind; }
    const OrvexGDI::CFill& GetFill() const { return *m_fill; }
    // As the user chooses it: a viewer takes nothing; a colour row takes solid fills only, a gradient row fills of
    // the kind it holds, a transparency row transparencies (linear ramps only for a linear-only row) and none.
    bool Choose(const OrvexGDI::CFill& fill);
    // The colour's name, "None" or the fill's kind.
    QString GetText() const override;
    // Opens the colour flyout under the swatch (the presets' flyout for a gradient or transparency row) and takes
    // its choice; closed without one, nothing changes.
    void ShowFlyout();
    // The gradient kinds a gradient row offers (linear 0x1, radial 0x2, elliptical 0x4, square 0x8, four-colour
    // 0x10, three-colour 0x20, conical 0x40, plasma 0x80): the one of its fill, 0 for another kind.
    int GetCategoryMask() const { return m_categoryMask; }
    bool IsLinearOnly() const { return m_linearOnly; }

protected:
    QWidget* createEditor() override;

private:
    CVNFillPropertyCell(int id, const QString& label, const OrvexGDI::CFill& fill, Kind kind);
    void showFill();
    void showPresets();

    // CFillFlyoutInterface
    void Populate(OrvexUiGdi::CGridCategoryCtrl& grid) override;
    void OnCellChosen(CFillFlyout& flyout, const OrvexGDI::CFill& fill) override;
    void OnButton(CFillFlyout& flyout) override;

    Kind m_kind;
    std::unique_ptr<OrvexGDI::CFill> m_fill;
    const CVantilDoc* m_document = nullptr;
    int m_categoryMask = 0;
    bool m_linearOnly = true;
    bool m_editAsked = false;   // the gradient flyout's "Edit" was pressed
    QPointer<QToolButton> m_swatch;
};
