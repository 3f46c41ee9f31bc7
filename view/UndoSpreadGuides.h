#pragma once
// CUndoSpreadGuides: records the ruler guides (the spreads' own and their pages') and the page hints of some
// spreads; applying it puts them back, hints with their text, kind and place, and returns the opposite event.
// Guides and hints are saved with the project, so moving or editing one is an undo step like any other edit.
#include "document/UndoEvent.h"

#include "platform/win/Point.h"

#include <QString>

#include <vector>

class CPageHint;
class CPage;

class CUndoSpreadGuides : public CUndoEvent {
public:
    explicit CUndoSpreadGuides(CVantilDoc* document);
    ~CUndoSpreadGuides() override;

    // Adds the spread's present guides and hints; a spread already added keeps its first record.
    void AddSpread(const CPtr<CSpread>& spread);
    // Whether any recorded spread differs from what it holds now (what the step would undo).
    bool DiffersFromNow() const;
    std::unique_ptr<CUndoEvent> Apply() override;

private:
    struct Hint {
        CPtr<CPageHint> hint;
        CPoint position;
        QString text;
        int type = 0;
        bool operator==(const Hint& other) const;
    };
    struct Record {
        CPtr<CSpread> spread;
        std::vector<long> horizontal;
        std::vector<long> vertical;
        // Each page's horizontal and vertical guides, in page order.
        std::vector<std::vector<long>> pageGuides;
        std::vector<Hint> hints;
        bool operator==(const Record& other) const;
    };
    static Record capture(const CPtr<CSpread>& spread);
    static void restore(const Record& record);

    std::vector<Record> m_records;
};
