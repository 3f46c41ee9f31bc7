#pragma once
// PDFRenderTreeVisitor: puts render trees onto the pages of a PDF device, one sheet at a time, and stops when
// its abort flag is set (Cancel). Between trees it lets the user interface run and reports progress.
#include "platform/gdi/AbortFlag.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <functional>

class OCProgress;

namespace OrvexGDI {

class CPDFDevice;
class RenderTree;

class PDFRenderTreeVisitor {
public:
    explicit PDFRenderTreeVisitor(CPDFDevice* device);

    void SetAbortFlag(CPtr<AbortFlag> abort) { m_abort = std::move(abort); }
    // Called between steps so that the window stays responsive (and Cancel can be pressed).
    void SetPumpUI(std::function<void()> pump) { m_pump = std::move(pump); }
    void SetProgress(OCProgress* progress) { m_progress = progress; }

    // A new page of the sheet's size; false when the device refuses it or the visitor is aborting.
    bool BeginPage(const CRect& sheetArea, const CRect& dataExtent, const CRect& bleedExtent);
    // Puts tree onto the page; a null tree aborts the visitor (the sheet could not be drawn).
    void Render(const RenderTree* tree);
    void EndPage();

    bool IsAborting() const { return m_aborted || (m_abort && m_abort->IsSet()); }
    void Abort() { m_aborted = true; }

private:
    void Pump();

    CPDFDevice* m_device;
    CPtr<AbortFlag> m_abort;
    std::function<void()> m_pump;
    OCProgress* m_progress = nullptr;
    bool m_aborted = false;
};

} // namespace OrvexGDI

using OrvexGDI::PDFRenderTreeVisitor;
