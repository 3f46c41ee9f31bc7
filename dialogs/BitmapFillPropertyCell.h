#pragma once
// CBitmapFillPropertyCell: a property-grid row that holds a picture, or none. Its swatch shows a thumbnail of the
// picture (a crossed box without one); a click on it opens a flyout of the preset pictures by gallery category,
// whose "None" clears the row; a click on a preset loads its full-size picture, which becomes the row's value
// ("Failed to load %1." when it cannot be read, and the row stays as it was). "None" beside the swatch clears the
// row too. The grid hears of each change once; a flyout left without a choice changes nothing. A row in edit mode
// (the style editor's own fill) holds the whole picture fill, and its flyout's button is "Edit" in place of
// "None": it opens the fill editor on the picture's recolouring colours, whose OK recolours the row's picture.
// CReflectionMapPropertyCell does the same over the reflection-map galleries, in larger cells.
#include "controls/FillFlyout.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/PropertyGrid.h"

#include <QPointer>
#include <QString>

#include <memory>

class CBitmapCategoryTable;
class CVantilDoc;
class QToolButton;
namespace OrvexGDI {
class CFill;
class CFillBitmap;
class CLtBitmap;
}

class CBitmapFillPropertyCell : public OrvexUiGdi::CPropertyCell, private CFillFlyoutInterface {
public:
    CBitmapFillPropertyCell(int id, const QString& label, const CPtr<OrvexGDI::CLtBitmap>& bitmap);
    // On a copy of fill when it is a picture fill, else on none. A non-zero option is edit mode, whose editor
    // offers document's palette.
    CBitmapFillPropertyCell(int id, const QString& label, const OrvexGDI::CFill& fill, int option,
                            const CVantilDoc* document);
    ~CBitmapFillPropertyCell() override;

    // The picture shown; null for none.
    CPtr<OrvexGDI::CLtBitmap> GetBitmap() const;
    // The picture fill held, with its recolouring and tiling; null for none.
    const OrvexGDI::CFillBitmap* GetPictureFill() const { return m_fill.get(); }
    bool IsEditMode() const { return m_option != 0; }
    // As the user chooses it (null: none), in a new picture fill: the row shows it and the grid is told.
    void Choose(const CPtr<OrvexGDI::CLtBitmap>& bitmap);
    // A copy of a picture fill, or none for any other fill, as Choose does.
    void Choose(const OrvexGDI::CFill& fill);
    // "None", or the picture's size in pixels.
    QString GetText() const override;
    // Opens the presets' flyout under the row and takes its choice.
    void ShowFlyout();

protected:
    QWidget* createEditor() override;
    // The galleries the flyout offers.
    virtual CBitmapCategoryTable& GetTable() const;
    // The flyout's width and its cells' style and side.
    virtual int GetFlyoutWidth() const { return 185; }
    virtual int GetPresetCellStyle() const { return 3; }
    virtual int GetPresetCellSide() const { return 32; }
    // The full-size picture at path, null when it cannot be read.
    virtual CPtr<OrvexGDI::CLtBitmap> LoadOriginal(const QString& path) const;

private:
    void showBitmap();
    // The fill editor on the picture's colours; OK makes its result the row's.
    void editColours();
    // CFillFlyoutInterface
    void Populate(OrvexUiGdi::CGridCategoryCtrl& grid) override;
    void OnCellChosen(CFillFlyout& flyout, const OrvexGDI::CFill& fill) override;
    void OnButton(CFillFlyout& flyout) override;

    std::unique_ptr<OrvexGDI::CFillBitmap> m_fill;
    int m_option = 0;
    const CVantilDoc* m_document = nullptr;
    bool m_editAsked = false;   // "Edit" was pressed in the flyout
    QString m_failedPath;   // the preset's picture that could not be read, told once the flyout closed
    QPointer<QToolButton> m_swatch;
};

class CReflectionMapPropertyCell : public CBitmapFillPropertyCell {
public:
    using CBitmapFillPropertyCell::CBitmapFillPropertyCell;

protected:
    CBitmapCategoryTable& GetTable() const override;
    int GetFlyoutWidth() const override { return 220; }
    int GetPresetCellStyle() const override { return 4; }
    int GetPresetCellSide() const override { return 64; }
    // Read in the format its extension names.
    CPtr<OrvexGDI::CLtBitmap> LoadOriginal(const QString& path) const override;
};
