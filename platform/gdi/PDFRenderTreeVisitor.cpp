/*
 * Takes a device through BeginPage, Render and EndPage for each sheet. A failure in one step sets
 * m_aborted, which nothing here clears, so later pages are refused too.
 */
#include "platform/gdi/PDFRenderTreeVisitor.h"

#include "platform/common/OCProgress.h"
#include "platform/gdi/PDFDevice.h"
#include "platform/gdi/RenderTree.h"

namespace OrvexGDI {

PDFRenderTreeVisitor::PDFRenderTreeVisitor(CPDFDevice* device) : m_device(device) {}

void PDFRenderTreeVisitor::Pump()
{
    if (m_pump)
        m_pump();
}

bool PDFRenderTreeVisitor::BeginPage(const CRect& sheetArea, const CRect& dataExtent, const CRect& bleedExtent)
{
    if (m_progress)
        m_progress->Init(0, 3, 1, false);
    // Runs before the abort test, so a Cancel pressed during this pump stops the page before the
    // device begins it.
    Pump();
    if (IsAborting() || !m_device || !m_device->BeginPage(sheetArea, dataExtent, bleedExtent)) {
        m_aborted = true;
        return false;
    }
    if (m_progress)
        m_progress->Step();
    return true;
}

void PDFRenderTreeVisitor::Render(const RenderTree* tree)
{
    if (!tree) {
        m_aborted = true;
        return;
    }
    if (IsAborting() || !m_device)
        return;
    m_device->DrawTree(*tree);
    if (m_progress)
        m_progress->Step();
    Pump();
}

void PDFRenderTreeVisitor::EndPage()
{
    // Abort is not tested: a page already begun still gets closed.
    if (!m_device || !m_device->IsInPage())
        return;
    if (!m_device->EndPage())
        m_aborted = true;
    if (m_progress)
        m_progress->End();
}

} // namespace OrvexGDI
