#pragma once
// FillTableAdaptor: the solid colours of a palette, read and edited alike whether the palette is a fill table
// (the project's palette or one of the application's) or the swatch table of the project's pack, which keeps its
// swatches as assets. The palette is not owned.
class IFillTable;
namespace OrvexGDI {
class CColour;
}

class FillTableAdaptor {
public:
    explicit FillTableAdaptor(IFillTable* table) : m_table(table) {}
    virtual ~FillTableAdaptor() = default;

    IFillTable* GetTable() const { return m_table; }

    // Deletes the entry; false for a bad index.
    virtual bool RemoveEntry(int index);
    // The colour of a solid entry; null for another fill or a bad index.
    virtual const OrvexGDI::CColour* GetEntryColour(int index) const;
    // Puts a solid fill of the colour in place of the entry, whose name stays; false for a bad index.
    virtual bool SetEntryColour(int index, const OrvexGDI::CColour& colour);
    // Appends a solid fill of the colour under the colour's own name; its index, -1 when none was added.
    virtual int AddColour(const OrvexGDI::CColour& colour);
    // The first solid entry of the same colour value, or -1.
    virtual int FindColour(const OrvexGDI::CColour& colour) const;
    virtual int GetCount() const;

private:
    bool isEntry(int index) const { return index >= 0 && index < GetCount(); }

    IFillTable* m_table;
};
