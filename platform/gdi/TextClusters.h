#pragma once
// The characters behind a run of shaped glyphs, cluster by cluster as shaping joined them: output that keeps
// text as text (PDF) maps each glyph back to its characters, so that joined scripts, conjuncts and ligatures
// can be searched and copied.
#include <QString>

#include <vector>

namespace OrvexGDI {

struct CTextClusters {
    struct Cluster {
        int chars = 0;    // UTF-16 units of text
        int glyphs = 0;   // the run's glyphs, in order
    };
    QString text;
    std::vector<Cluster> clusters;
    // The clusters take the glyphs from the last one back (right-to-left text in drawing order).
    bool backward = false;

    // True when the clusters take up all of text and exactly glyphCount glyphs, none of them empty.
    bool Covers(int glyphCount) const
    {
        int chars = 0, glyphs = 0;
        for (const Cluster& c : clusters) {
            if (c.chars < 0 || c.glyphs < 0 || (c.chars == 0 && c.glyphs == 0))
                return false;
            chars += c.chars;
            glyphs += c.glyphs;
        }
        return !clusters.empty() && chars == text.size() && glyphs == glyphCount;
    }
    void Clear()
    {
        text.clear();
        clusters.clear();
        backward = false;
    }
};

} // namespace OrvexGDI
