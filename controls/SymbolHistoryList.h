#pragma once
// SymbolHistoryList: the recently inserted symbols, most recent first, at most 64. One list serves the whole
// run; it is read from the user's settings when first needed and written back when a recent-symbols row closes.
#include "controls/InsertSymbol.h"

#include <QString>

#include <vector>

class OCRegistry;

class SymbolHistoryList {
public:
    static constexpr int kMaxItems = 64;

    // Puts the symbol first, removing an equal one; the oldest falls out past kMaxItems.
    void Add(const InsertSymbol& symbol);
    const std::vector<InsertSymbol>& Items() const { return m_items; }
    int GetCount() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    void Clear() { m_items.clear(); }

    // Settings: the value "Recent Symbols" of the section "Settings", one symbol a line. Loading replaces the
    // list; lines that do not parse, and symbols of faces no longer installed, are skipped.
    void Load(const OCRegistry& registry);
    bool Save(OCRegistry& registry) const;
    // The same on the user's settings of the running program; nothing without them.
    void LoadFromSettings();
    void SaveToSettings() const;

    // The text a symbol is kept as, and back; none for a malformed line.
    static QString Encode(const InsertSymbol& symbol);
    static bool Decode(const QString& line, InsertSymbol& symbol);

    // The list of the run.
    static SymbolHistoryList& Instance();

private:
    std::vector<InsertSymbol> m_items;
};
