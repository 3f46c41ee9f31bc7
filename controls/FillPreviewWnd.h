#pragma once
// CFillPreviewWnd: shows a fill with a transparency over a checkerboard; the fill, transparency and gradient
// dialogs update it as the user edits. Without a fill it shows a default solid one, without a transparency none.
#include "platform/ui/OUIControl.h"
#include "platform/win/Rect.h"

#include <memory>

namespace OrvexGDI {
class CFill;
class CRenderContextStack;
}

class CFillPreviewWnd : public OUIControl {
public:
    explicit CFillPreviewWnd(QWidget* parent = nullptr);
    ~CFillPreviewWnd() override;

    // A child of parent with id at rect (parent pixels).
    bool Create(const QRect& rect, QWidget* parent, int id);
    // Takes the place, rectangle and id of the dialog item id.
    bool CreateFromPlaceholder(QWidget* dialog, int id);

    // Hold a copy of the fill (transparency) and repaint; before the window is shown only the copy is kept.
    void SetFill(const OrvexGDI::CFill& fill);
    void SetTransparency(const OrvexGDI::CFill& transparency);
    const OrvexGDI::CFill& GetFill() const { return *m_fill; }
    const OrvexGDI::CFill& GetTransparency() const { return *m_transparency; }

    // Draws the checkerboard and the fill's control rectangle mapped onto client.
    virtual void Render(OrvexGDI::CRenderContextStack& rc, const CRect& client);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<OrvexGDI::CFill> m_fill;
    std::unique_ptr<OrvexGDI::CFill> m_transparency;
};
