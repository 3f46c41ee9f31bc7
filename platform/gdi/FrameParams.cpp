/*
 * Stores frame settings as properties, reads them back and draws the crossed box that stands for a
 * picture. Values read go through the setters, so what a file holds is forced into range before it
 * reaches a member.
 */
#include "platform/gdi/FrameParams.h"

#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>

namespace OrvexGDI {

void CFrameParams::SetWidth(int width)
{
    // A stored 800000 becomes 720000 and -5 becomes 0.
    m_width = std::clamp(width, 0, kMaxWidth);
}

bool CFrameParams::GetProperties(IClassProperty* node) const
{
    if (!node)
        return false;
    node->PutValue("Width", CVariant(static_cast<qint32>(m_width)));
    node->PutValue("Mode", CVariant(static_cast<qint32>(m_mode)));
    return true;
}

bool CFrameParams::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    qint32 read = 0;
    // A missing or unconvertible value leaves the member as it is, unless the node resets missing
    // ones; then the default comes from a fresh object, so the header alone defines it.
    if (node->GetValue("Width", value) && value.ToInt32(read))
        SetWidth(read);
    else if (node->ResetsMissing())
        m_width = CFrameParams().m_width;
    value = CVariant();
    if (node->GetValue("Mode", value) && value.ToInt32(read))
        SetMode(read);
    else if (node->ResetsMissing())
        m_mode = Repeat;
    return true;
}

void DrawPictureBox(IRenderTarget& target, const CRect& box, const QString& fileName)
{
    CRect r = box;
    // Swapped corners are put in order first.
    r.NormalizeRect();
    const CPtr<CGDIPen> pen = MakePtr<CGDIPen>(RGB(128, 128, 128), BYTE(255), 750.0);
    target.DrawRectangle(r, nullptr, pen.get());
    target.DrawLine(POINT{r.left, r.top}, POINT{r.right, r.bottom}, pen.get());
    target.DrawLine(POINT{r.right, r.top}, POINT{r.left, r.bottom}, pen.get());
    if (fileName.isEmpty())
        return;
    const CPtr<CGDIBrush> ink = MakePtr<CGDIBrush>(RGB(64, 64, 64), BYTE(255));
    target.DrawTextBBox(r, fileName, ink.get(), nullptr, 0);
}

} // namespace OrvexGDI
