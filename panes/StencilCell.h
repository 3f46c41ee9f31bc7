#pragma once
// StencilCell: a cell of the Stencils or Punches pane, holding a copy of one stored stencil entry (sharing its
// object). Its picture is made the first time the cell is drawn, so a long category costs pictures only for
// the cells a person scrolls to.
#include "decor/stencil/Stencil.h"
#include "platform/ui/GridCategoryCtrl.h"

class StencilCell : public OrvexUiGdi::CBitmapCell {
public:
    // The size of the picture made for a cell.
    static constexpr int kPictureSize = 120;

    explicit StencilCell(const Stencil& stencil);

    const Stencil& GetStencil() const { return m_stencil; }
    // Makes the picture when it is not there yet: the object as the pane places it (a framed stencil, a punch
    // without the frame). An entry without an object gets none.
    const QImage& EnsurePicture();
    bool HasPicture() const { return !GetBitmap().isNull(); }

    void Draw(QPainter& painter, const QRect& rect, int state) override;

private:
    Stencil m_stencil;
    bool m_pictureTried = false;
};
