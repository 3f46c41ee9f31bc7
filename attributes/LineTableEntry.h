#pragma once
// CLineTableEntry: one preset of the older line table: a line pattern with an end kind at each end.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

class CLineTableEntry : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    CLineTableEntry() = default;
    CLineTableEntry(int start, int pattern, int end) : m_pattern(pattern), m_start(start), m_end(end) {}

    int GetPattern() const { return m_pattern; }
    // End kinds, 0 for none.
    int GetStart() const { return m_start; }
    int GetEnd() const { return m_end; }

    // Entries have no property form: both report a failed check and succeed without writing or reading.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    int m_pattern = 0;
    int m_start = 0;
    int m_end = 0;
};
