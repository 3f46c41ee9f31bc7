#pragma once
// CListPresetSet: the six list presets of one kind (0 bulleted, 1 numbered, 2 multi-level) that the bullet
// pages offer and auto-correct starts lists from. Each preset is a frozen paragraph delta (index 0: no list by
// default). Stored presets live among the preferences' named text styles; missing ones are the built-in ones.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <array>

namespace Lettrix {
class CListAtts;
class CParaAttsDelta;
class CParaAttsFlat;
}

class CListPresetSet {
public:
    static constexpr int kPresetCount = 6;

    // Loads the stored presets at once.
    explicit CListPresetSet(int kind);

    int GetKind() const { return m_kind; }
    // Each preset from the preferences, or the built-in one when none (or no paragraph delta) is stored.
    void Load();
    // Stores all six presets (with no glyph delta).
    void Save() const;

    CPtr<Lettrix::CParaAttsDelta> GetPreset(int index) const;
    void SetPreset(int index, const Lettrix::CParaAttsDelta& delta);
    void ResetPreset(int index);
    bool IsDefault(int index) const;

    // Whether a list of these attributes belongs to this kind (no list belongs to every kind).
    bool AcceptsList(const Lettrix::CListAtts* list) const;
    // The first preset the paragraph's indents and list levels match, or -1.
    int FindPreset(const Lettrix::CParaAttsFlat& paragraph) const;
    // The built-in preset of the index for this kind; the no-list preset for 0 and any index outside 1..5.
    CPtr<Lettrix::CParaAttsDelta> BuildDefault(int index) const;
    // "List Preset Bullet %d", "List Preset Numbered %d", "List Preset Multi-level %d"; empty for other kinds.
    QString GetPresetName(int index) const;

private:
    int m_kind;
    std::array<CPtr<Lettrix::CParaAttsDelta>, kPresetCount> m_presets;
};
