#pragma once
// CPublishPdfStatus: what the publishing status window shows and does: the page counter ("Page 1 of 5", never
// past the last sheet) and Cancel, which sets the publication's abort flag. The window itself is interface code.
#include "platform/gdi/AbortFlag.h"
#include "platform/kernel/Ptr.h"

#include <QString>

class CPublishPdfStatus {
public:
    void SetSheetCount(int sheets);
    // Moves the counter to the next sheet, stopping at the last.
    void StepSheet();
    int GetSheetCount() const { return m_sheets; }
    int GetCurrentSheet() const { return m_current; }
    // "Page %u of %u" with the current sheet from 1.
    QString GetLabel() const;
    // "Page %u of %u" with those numbers.
    static QString PageLabel(int page, int pages);

    void SetCancelTarget(CPtr<OrvexGDI::AbortFlag> target) { m_target = std::move(target); }
    // Once cancelled, always cancelled.
    void Cancel();
    bool IsCancelled() const { return m_cancelled; }

private:
    int m_sheets = 0;
    int m_current = 0;
    bool m_cancelled = false;
    CPtr<OrvexGDI::AbortFlag> m_target;
};
