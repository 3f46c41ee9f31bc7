#pragma once
// CPreferencesAppAttributes: printing's questions about the print dialog and tiled drawing answered from the
// application preferences (the in-memory values; the setters reach the registry when the preferences are
// saved). The other questions keep printing's own answers. Installed before every print, preview and cut.
#include "platform/print/AppAttributes.h"

class CPreferencesAppAttributes : public OrvexPrint::AppAttributes {
public:
    // Installs a new object as printing's attributes.
    static void Install();

    bool IsPrintDialogExpanded() const override;
    // The application's drawing is safe to run on several threads.
    bool IsRenderInParallel() const override { return true; }
    bool IsTiledRendering() const override;
    int GetPrintDialogPage() const override;

    void SetPrintDialogExpanded(bool expanded) override;
    void SetPrintDialogPage(int page) override;
};
