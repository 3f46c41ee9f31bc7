#pragma once
// FontListItem and FontList: the fonts the Insert Symbol dialog offers, one entry per family that fontconfig
// knows (private fonts too), each drawn with its regular face. The installed list is built once per run.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <vector>

class CFontCharSet;
class OCFontFace;
class OCTrueTypeUnicodeCMap;

class FontListItem {
public:
    // What the cells are sized by, in font units: ascent plus descent, the widest and the mean advance. All zero
    // when the face cannot be opened.
    struct Metrics {
        int height = 0;
        int maxCharWidth = 0;
        int aveCharWidth = 0;
        int ascent = 0;
        int unitsPerEm = 0;
    };

    FontListItem() = default;
    FontListItem(QString faceName, QString file, int index);

    // Names the item's face and resolves it through fontconfig (a name fontconfig does not know keeps no file
    // and zero metrics). Any length is kept whole.
    bool SetFaceName(const QString& faceName);
    const QString& GetFaceName() const { return m_faceName; }
    bool IsSameFace(const FontListItem& other) const { return m_faceName == other.m_faceName; }
    // Whether a face file stands behind the name.
    bool HasFace() const { return !m_file.isEmpty(); }

    // The face to draw with; null without one.
    CPtr<OCFontFace> OpenFace() const;
    // Measured the first time they are asked for.
    const Metrics& GetMetrics() const;

    // Fills the face's character set (its Unicode coverage, or its code page's characters when fontconfig
    // knows none) and its Unicode map (left unloaded for a face without one); mapLoaded tells which. False, with
    // both empty, when the face cannot be opened.
    bool LoadCharacterTable(CFontCharSet& table, OCTrueTypeUnicodeCMap& map, bool* mapLoaded = nullptr) const;

private:
    QString m_faceName;
    QString m_file;
    int m_index = 0;
    mutable bool m_measured = false;
    mutable Metrics m_metrics;
};

class FontList {
public:
    // Adds the item unless a face of that name is there already (names compare case-sensitively).
    bool Add(const FontListItem& item);
    const FontListItem* Find(const QString& faceName) const;
    const std::vector<FontListItem>& Items() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }

    // Fills the list from fontconfig's families, the face nearest regular for each.
    void EnumerateInstalled();
    // The process-wide list of installed fonts, empty until first filled.
    static FontList& Installed();

private:
    std::vector<FontListItem> m_items;
};
