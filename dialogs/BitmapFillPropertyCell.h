#pragma once
// CBitmapFillPropertyCell: a property-grid row that holds a picture, or none. Its swatch shows a thumbnail of the
// picture (a crossed box without one); a click on it opens the picture gallery, whose choice becomes the row's
// value, and "None" beside it clears the row. The grid hears of each change once; a gallery closed without a
// choice changes nothing. CReflectionMapPropertyCell does the same over the reflection-map gallery.
#include "platform/kernel/Ptr.h"
#include "platform/ui/PropertyGrid.h"

#include <QPointer>

class QToolButton;
namespace OrvexGDI {
class CLtBitmap;
}

class CBitmapFillPropertyCell : public OrvexUiGdi::CPropertyCell {
public:
    CBitmapFillPropertyCell(int id, const QString& label, const CPtr<OrvexGDI::CLtBitmap>& bitmap);
    ~CBitmapFillPropertyCell() override;

    // The picture shown; null for none.
    const CPtr<OrvexGDI::CLtBitmap>& GetBitmap() const { return m_bitmap; }
    // As the user chooses it (null: none): the row shows it and the grid is told.
    void Choose(const CPtr<OrvexGDI::CLtBitmap>& bitmap);
    // "None", or the picture's size in pixels.
    QString GetText() const override;
    // Opens the gallery and takes its choice.
    void ShowFlyout();

protected:
    QWidget* createEditor() override;
    // The gallery's chosen picture, null when it was closed without one.
    virtual CPtr<OrvexGDI::CLtBitmap> PickFromGallery(QWidget* parent);

private:
    void showBitmap();

    CPtr<OrvexGDI::CLtBitmap> m_bitmap;
    QPointer<QToolButton> m_swatch;
};

class CReflectionMapPropertyCell : public CBitmapFillPropertyCell {
public:
    using CBitmapFillPropertyCell::CBitmapFillPropertyCell;

protected:
    CPtr<OrvexGDI::CLtBitmap> PickFromGallery(QWidget* parent) override;
};
