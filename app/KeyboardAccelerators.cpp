/*
 * Describes the shortcut contexts, loads their texts and installs them for the main window. The
 * object owns the contexts while OrvexACC works with plain pointers to them, so a non-empty list
 * stands for "installed" and is uninstalled before it is emptied or destroyed.
 */
#include "app/KeyboardAccelerators.h"

#include "app/AcceleratorTables.h"
#include "exchange/ui/PrintStudio.h"
#include "platform/ui/BackgroundCutter.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/ZazodUvu.h"

namespace {

constexpr unsigned kMenusAndToolbarsName = 1355;
constexpr unsigned kTextEditingName = 1876;
constexpr unsigned kNodeEditingName = 50140;
constexpr int kTextEditingAccelResource = 12229;

} // namespace

MivoKeyboardAccelerators::MivoKeyboardAccelerators(CWnd* mainWnd) : m_mainWnd(mainWnd) {}

MivoKeyboardAccelerators::~MivoKeyboardAccelerators()
{
    // OrvexACC uses the contexts for as long as they are installed.
    if (!m_contexts.empty())
        OrvexACC::UninstallAccelerators();
}

void MivoKeyboardAccelerators::Init(int mainAccelResId)
{
    using OrvexACC::ContextDef;
    // A second Init has to withdraw the earlier contexts before clear() frees them, since OrvexACC
    // still uses them until then.
    if (!m_contexts.empty())
        OrvexACC::UninstallAccelerators();
    m_contexts.clear();
    // The contexts are added in the order of their ids, beginning with kMenusAndToolbarsContext
    // (0), so a context's position in the list agrees with its id. Keep the two in step when
    // adding one.
    m_contexts.push_back(std::make_unique<ContextDef>(kMenusAndToolbarsName, kMenusAndToolbarsContext,
                                                      mainAccelResId, AcceleratorTables::MainSubContexts(), -1,
                                                      nullptr, 0, false));
    m_contexts.push_back(std::make_unique<ContextDef>(kTextEditingName, kTextEditingContext,
                                                      kTextEditingAccelResource,
                                                      AcceleratorTables::TextEditingSubContexts(), 0,
                                                      AcceleratorTables::TextEditingExclusions(), 1, false));
    m_contexts.push_back(std::make_unique<ContextDef>(kNodeEditingName, kNodeEditingContext, -1,
                                                      AcceleratorTables::NodeEditingSubContexts(), 0,
                                                      AcceleratorTables::NodeEditingExclusions(), 1, false));
    m_contexts.push_back(OrvexCrop::CBackgroundCutter::InitAcceleratorContext(kCropContext));
    m_contexts.push_back(OrvexZazodUvu::ZazodUvu::InitAcceleratorContext(kPhotoEditingContext));
    m_contexts.push_back(CPrintStudioFrame::InitAcceleratorContext(kPrintStudioContext));
    // Borrowed pointers in the same order; m_contexts keeps the ownership.
    std::vector<ContextDef*> installed;
    for (const auto& context : m_contexts) {
        context->LoadTexts();
        installed.push_back(context.get());
    }
    OrvexACC::InitAccelerators(installed, m_mainWnd, false);
    OrvexACC::SetContext(kMenusAndToolbarsContext);
}
