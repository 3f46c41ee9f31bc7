#pragma once
// The font map: for each face a document asks for, the ordered substitutes that replace it when it is not
// installed. Resolution: the installed face, else the first installed substitute, else fontconfig's match.
// Copyable values; a map is counted so that a text root can keep its own copy. Not locked: one thread at a time.
#include "platform/fonts/Font.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/LogFont.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <list>
#include <vector>

// One face in a map: a LOGFONT and a state (1: the face is missing).
class OCMappedFont {
public:
    static constexpr int kMissing = 1;

    OCMappedFont() = default;
    explicit OCMappedFont(const LOGFONTW& font, int state = 0) : m_font(font), m_state(state) {}

    const LOGFONTW& GetLogFont() const { return m_font; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    QString GetFaceName() const { return OCLogFontFaceName(m_font); }
    // The family and the style, the style left out when regular ("Arial Bold Italic", "Arial").
    QString GetFullFace() const;
    // Same face name (ignoring case), same boldness (600 and over) and slant.
    bool IsSameFace(const LOGFONTW& font) const;

private:
    LOGFONTW m_font {};
    int m_state = 0;
};

// A requested face and its ordered substitutes.
class OCMappedFonts {
public:
    explicit OCMappedFonts(const OCMappedFont& requested = OCMappedFont()) : m_requested(requested) {}

    const OCMappedFont& GetRequested() const { return m_requested; }
    OCMappedFont& GetRequested() { return m_requested; }
    int GetSize() const { return int(m_substitutes.size()); }
    const OCMappedFont& GetAt(int i) const { return m_substitutes.at(size_t(i)); }

    // Adds a substitute, last or (atFront) first.
    void Add(const OCMappedFont& font, bool atFront = false);
    // Out-of-range indexes are ignored.
    void Delete(int i);
    // Moves substitute i by |step| places, kept within the list.
    void MoveBy(int i, int step);
    void Clear() { m_substitutes.clear(); }
    // Appends the installed face nearest to the requested one's PANOSE classification (when one is given and the
    // PANOSE mapper is open), then fontconfig's nearest installed face, both with the requested weight and slant
    // and each when not already listed.
    void AddDefault(const std::array<std::uint8_t, 10>* panose = nullptr);
    // The index of the substitute of that face, weight and slant; -1 when not listed.
    int Find(const LOGFONTW& font) const;

private:
    OCMappedFont m_requested;
    std::vector<OCMappedFont> m_substitutes;
};

class IClassProperty;

class OCFontMap : public Kernel::CRefCount {
public:
    OCFontMap() = default;
    OCFontMap(const OCFontMap& other) : Kernel::CRefCount(), m_entries(other.m_entries) {}
    OCFontMap& operator=(const OCFontMap& other)
    {
        m_entries = other.m_entries;
        return *this;
    }

    using Panose = std::array<std::uint8_t, 10>;

    // Whether the face a LOGFONT names is installed (an alias does not count).
    static bool IsInstalled(const LOGFONTW& font);
    // The entry for a face, made when absent: a missing face gets state 1 and the default substitute. The
    // PANOSE data is kept with a new entry.
    OCMappedFonts& GetMap(const LOGFONTW& font, const Panose* panose = nullptr);
    // The entry for a face; null when the map has none.
    const OCMappedFonts* Find(const LOGFONTW& font) const;
    int GetSize() const { return int(m_entries.size()); }
    const OCMappedFonts& GetAt(int i) const;
    void Remove(int i);

    // The face to draw a LOGFONT with (see the top of this file).
    OCFontResolution Resolve(const LOGFONTW& font) const;

    // Stored form: the entries as children of node, each with its requested face, PANOSE data and substitutes.
    void WriteTo(IClassProperty& node) const;
    // Replaces the entries with those of node; entries without a face are skipped. False (and the map left as
    // it was) when the node is not a font map's.
    bool ReadFrom(const IClassProperty& node);
    // The map as a compression archive whose "document" fork holds it (the registry value and the font-map
    // file share this form); empty when it could not be made.
    QByteArray ToArchive() const;
    // Reads what ToArchive wrote; false, and the map left as it was, for anything else.
    bool FromArchive(const QByteArray& bytes);

private:
    struct Entry {
        OCMappedFonts fonts;
        Panose panose {};
    };
    // A list, so that what GetMap answered stays where it is while later faces are added.
    std::list<Entry> m_entries;
};
