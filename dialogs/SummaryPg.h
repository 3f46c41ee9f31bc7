#pragma once
// CSummaryPg: the Summary page of a project's properties: author, keywords, comments and subject of its summary
// record, and its title to read. The author field has the keyboard when it opens; the sheet's OK writes them back.
#include "platform/ui/PropertySheet.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <optional>

class OCFFSummaryInfo;

class CSummaryPg : public OCBasePropertyPage {
public:
    static constexpr UINT IDD = 2573;
    static constexpr int kAuthor = 3186;
    static constexpr int kKeywords = 3187;
    static constexpr int kComments = 3188;
    static constexpr int kTitle = 3189;
    static constexpr int kSubject = 3190;

    // The record is not owned and must outlive the page.
    explicit CSummaryPg(OCFFSummaryInfo* summary);

    void OnOK() override;
    // Whether OK wrote a value that differs from what the record held.
    bool HasChanged() const { return m_changed; }

protected:
    BOOL OnInitDialog() override;

private:
    // What was typed into field id, when it differs from held; notes the change.
    std::optional<QString> Edited(int id, const QString& held);

    OCFFSummaryInfo* m_summary;
    bool m_changed = false;
};
