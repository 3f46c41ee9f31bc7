#pragma once
// CBitmapFillPropertyCell: a property-grid row that holds a picture, or none. Its swatch shows a thumbnail of the
// picture (a crossed box without one); a click on it opens a flyout of the preset pictures by gallery category,
// whose "None" clears the row; a click on a preset loads its full-size picture, which becomes the row's value
// ("Failed to load %1." when it cannot be read, and the row stays as it was). "None" beside the swatch clears the
// row too. The grid hears of each change once; a flyout left without a choice changes nothing.
// CReflectionMapPropertyCell does the same over the reflection-map galleries, in larger cells.
#include "controls/FillFlyout.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/PropertyGrid.h"

#include <QPointer>
#include <QString>

class CBitmapCategoryTable;
class QToolButton;
namespace OrvexGDI {
class CLtBitmap;
}

class CBitmapFillPropertyCell : public OrvexUiGdi::CPropertyCell, private CFillFlyoutInterface {
public:
    CBitmapFillPropertyCell(int id, const QString& label, const CPtr<OrvexGDI::CLtBitmap>& bitmap);
    ~CBitmapFillPropertyCell() override;

    // The picture shown; null for none.
    const CPtr<OrvexGDI::CLtBitmap>& GetBitmap() const { return m_bitmap; }
    // As the user chooses it (null: none): the row shows it and the grid is told.
    void Choose(const CPtr<OrvexGDI::CLtBitmap>& bitmap);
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
    // CFillFlyoutInterface
    void Populate(OrvexUiGdi::CGridCategoryCtrl& grid) override;
    void OnCellChosen(CFillFlyout& flyout, const OrvexGDI::CFill& fill) override;
    void OnButton(CFillFlyout& flyout) override;

    CPtr<OrvexGDI::CLtBitmap> m_bitmap;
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
