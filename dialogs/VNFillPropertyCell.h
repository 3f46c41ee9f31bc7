#pragma once
// CVNFillPropertyCell: a property-grid row that shows a fill as a swatch. A colour row holds a solid colour; a
// fill row holds a solid colour or no fill and offers "None" beside the swatch; a click on the swatch opens the
// colour flyout on the colour shown, and a choice there becomes the row's value (the grid hears of it once). A
// gradient row holds a gradient (or a plasma) and a click opens the editor of that kind, so it stays of its kind.
// A transparency row holds a linear ramp or no fill: its swatch opens the gradient editor on the ramp (a new one
// when there is none) and "None" beside it clears it. A viewer row shows any fill (a mesh, a picture) and cannot
// be changed here.
#include "platform/ui/PropertyGrid.h"

#include <QPointer>

#include <memory>

class CVantilDoc;
class QToolButton;
namespace OrvexGDI {
class CFill;
}

class CVNFillPropertyCell : public OrvexUiGdi::CPropertyCell {
public:
    enum class Kind { Colour, Fill, Gradient, Transparency, Viewer };

    // A colour row (offerNone false) or a fill row (true) on a copy of fill; document gives the flyout's palette.
    CVNFillPropertyCell(int id, const QString& label, const OrvexGDI::CFill& fill, const CVantilDoc* document,
                        bool offerNone);
    // A gradient row on a copy of fill, or a viewer when fill is no gradient.
    static std::unique_ptr<CVNFillPropertyCell> MakeGradient(int id, const QString& label, const OrvexGDI::CFill& fill,
                                                             const CVantilDoc* document);
    // A transparency row on a copy of fill when it is a linear ramp, else on no fill.
    static std::unique_ptr<CVNFillPropertyCell> MakeTransparency(int id, const QString& label,
                                                                 const OrvexGDI::CFill* fill, const CVantilDoc* document);
    // A row that only shows a copy of fill.
    static std::unique_ptr<CVNFillPropertyCell> MakeViewer(int id, const QString& label, const OrvexGDI::CFill& fill);
    ~CVNFillPropertyCell() override;

    Kind GetKind() const { return m_kind; }
    const OrvexGDI::CFill& GetFill() const { return *m_fill; }
    // As the user chooses it: a viewer takes nothing; a colour row takes solid fills only, a gradient row fills of
    // the kind it holds, a transparency row linear ramps and no fill.
    bool Choose(const OrvexGDI::CFill& fill);
    // The colour's name, "None" or the fill's kind.
    QString GetText() const override;
    // Opens the colour flyout under the swatch (the gradient's editor for a gradient row) and takes its choice;
    // closed without one, nothing changes.
    void ShowFlyout();

protected:
    QWidget* createEditor() override;

private:
    CVNFillPropertyCell(int id, const QString& label, const OrvexGDI::CFill& fill, Kind kind);
    void showFill();

    Kind m_kind;
    std::unique_ptr<OrvexGDI::CFill> m_fill;
    const CVantilDoc* m_document = nullptr;
    QPointer<QToolButton> m_swatch;
};
