#pragma once
// IFillTable: what galleries and swatch controls read of a table of preset fills: an ordered list of fills, each
// with a display name. The application's fill tables and the packs' palettes both offer it.
#include <QString>

#include <memory>

namespace OrvexGDI {
class CColour;
class CFill;
} // namespace OrvexGDI

class IFillTable {
public:
    virtual ~IFillTable() = default;

    // Appends the fill (the table owns it) under name; returns its index.
    virtual int AddFill(std::unique_ptr<OrvexGDI::CFill> fill, const QString& name) = 0;
    // Deletes every fill.
    virtual void RemoveAll() = 0;
    // Index of the first solid fill of the same colour value, or -1.
    virtual int FindSolidColour(const OrvexGDI::CColour& colour) = 0;
    // Index of the first matching fill (gradients match by colour stops alone), or -1.
    virtual int FindFill(const OrvexGDI::CFill& fill) = 0;
    // The fill at index, still the table's; null for an empty slot or a bad index.
    virtual OrvexGDI::CFill* GetFill(int index) = 0;
    // The name of the entry at index; empty for a bad index.
    virtual QString GetFillName(int index) = 0;
    virtual int GetCount() = 0;
    // The table's display name.
    virtual QString GetName() const = 0;
    // Moves the entry at from so that it ends up at to; false (nothing moved) for equal or bad indexes.
    virtual bool MoveFill(int from, int to) = 0;
};
