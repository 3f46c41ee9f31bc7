#pragma once
// CStatsPg: the Statistics page of a project's properties: when it was made, last saved and printed, who saved it
// last and its revision, read from its summary record. It changes nothing.
#include "platform/ui/PropertySheet.h"
#include "platform/win/WinTypes.h"

#include <QString>

class OCFFSummaryInfo;
class QDateTime;

class CStatsPg : public OCBasePropertyPage {
public:
    static constexpr UINT IDD = 2574;
    static constexpr int kLastSavedBy = 3191;
    static constexpr int kRevision = 3192;
    static constexpr int kModified = 3193;
    static constexpr int kPages = 3194;
    static constexpr int kCreated = 3195;
    static constexpr int kPrinted = 3196;

    // The record is not owned and must outlive the page.
    explicit CStatsPg(OCFFSummaryInfo* summary);

    // A time as the page shows it; empty for a time never set.
    static QString FormatTime(const QDateTime& time);

protected:
    BOOL OnInitDialog() override;

private:
    OCFFSummaryInfo* m_summary;
};
