#pragma once
// AppAttributes: what printing asks of the application about the user's taste (the print dialog's state, how
// sheets are drawn in the preview). The library answers with its own defaults; an application installs a
// subclass that answers some questions from its preferences. Printing, the preview and cutting read the
// installed object each time they start, so an application installs a fresh one before each of them.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QColor>

namespace OrvexPrint {

class AppAttributes : public virtual Kernel::CRefCount {
public:
    AppAttributes() = default;
    ~AppAttributes() override = default;

    // Installing: the library keeps attributes until the next Set; null brings back the defaults. Get never
    // answers null. Both may be called from any thread.
    static void Set(CPtr<AppAttributes> attributes);
    static CPtr<AppAttributes> Get();

    // The paper in the preview
    virtual bool IsPasteboardShowShadow() const { return true; }
    virtual bool IsPrintShowPreview() const { return true; }
    // Sheets go to the printer as 24-bit pictures (no alpha) when true.
    virtual bool IsPrint24BitDib() const { return false; }
    virtual bool IsPrintTrapText() const { return false; }
    // The print dialog shows its extra settings.
    virtual bool IsPrintDialogExpanded() const { return false; }
    // The preview outlines the part of the paper the printer can mark.
    virtual bool IsDrawPrintableOutline() const { return true; }
    // The application's drawing may run on several threads at once.
    virtual bool IsRenderThreadSafe() const { return false; }
    // Sheets of one job may be drawn while others are still being drawn.
    virtual bool IsRenderInParallel() const { return false; }
    // A sheet is drawn in bands, each into a small picture, rather than whole.
    virtual bool IsTiledRendering() const { return false; }
    virtual bool IsMultiThreadedPreview() const { return false; }
    virtual QColor GetPasteboardColourLight() const { return QColor(0xC8, 0xC8, 0xC8); }
    virtual QColor GetPasteboardColourShade() const { return QColor(0x80, 0x80, 0x80); }
    // The page of the print dialog shown last.
    virtual int GetPrintDialogPage() const { return 0; }

    // What the user changed; the defaults forget it.
    virtual void SetPrintShowPreview(bool) {}
    virtual void SetPrintTrapText(bool) {}
    virtual void SetPrintDialogExpanded(bool) {}
    virtual void SetDrawPrintableOutline(bool) {}
    virtual void SetMultiThreadedPreview(bool) {}
    virtual void SetPrintDialogPage(int) {}
};

} // namespace OrvexPrint
