/*
 * Reads the PANOSE digits of the configured faces through FreeType and picks the face whose digits
 * lie closest to a wanted set. GetFaces and FindNearest both take the lock, give up while closed,
 * and then let readFacesLocked fill the shared list if it is missing or out of date. Faces whose
 * digits say nothing never enter the list, so the search only meets faces it can compare.
 */
#include "platform/fonts/PanoseMapper.h"

#include "platform/fonts/FontConfig.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <limits>

namespace {

// Digits 0 ("any") and 1 ("no fit") say nothing about a face.
constexpr std::uint8_t kPanoseKnown = 2;

bool PanoseSaysSomething(const OCPanoseMapper::Panose& panose)
{
    return std::any_of(panose.begin(), panose.end(), [](std::uint8_t digit) { return digit >= kPanoseKnown; });
}

// The OS/2 table's classification of a face; all zero when it has none or cannot be read.
OCPanoseMapper::Panose PanoseOf(FT_Library library, const QString& file, int index)
{
    OCPanoseMapper::Panose panose {};
    FT_Face face = nullptr;
    const QByteArray path = file.toLocal8Bit();
    if (FT_New_Face(library, path.constData(), index, &face) != 0)
        return panose;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks an absent OS/2 table with version 0xFFFF.
    if (os2 && os2->version != 0xFFFF)
        std::copy(std::begin(os2->panose), std::end(os2->panose), panose.begin());
    // The table belongs to the face, so its digits are copied out before this call.
    FT_Done_Face(face);
    return panose;
}

} // namespace

OCPanoseMapper& OCPanoseMapper::Instance()
{
    static OCPanoseMapper mapper;
    return mapper;
}

void OCPanoseMapper::Open()
{
    const std::lock_guard guard(m_lock);
    m_open = true;
}

void OCPanoseMapper::Close()
{
    const std::lock_guard guard(m_lock);
    m_open = false;
    // Makes the first request after a reopening read the faces again.
    m_read = false;
    m_faces.clear();
    m_faces.shrink_to_fit();
}

bool OCPanoseMapper::IsOpen() const
{
    const std::lock_guard guard(m_lock);
    return m_open;
}

// The caller must already hold m_lock; the mutex is not recursive, so locking here would deadlock.
void OCPanoseMapper::readFacesLocked()
{
    // Taken before the faces are listed: if the configuration changes during the reading, the
    // stored number is already old and the next call reads again.
    const unsigned generation = OCFontConfig::Generation();
    if (m_read && generation == m_generation)
        return;
    m_faces.clear();
    FT_Library library = nullptr;
    // A failure leaves the list empty and m_read and m_generation untouched, so the next call
    // tries again.
    if (FT_Init_FreeType(&library) != 0)
        return;
    for (const OCFaceMatch& match : OCFontConfig::ListFaces()) {
        Face entry {match.family, match.file, match.index, match.weight, match.italic, {}};
        entry.panose = PanoseOf(library, match.file, match.index);
        if (PanoseSaysSomething(entry.panose))
            m_faces.push_back(std::move(entry));
    }
    FT_Done_FreeType(library);
    m_read = true;
    m_generation = generation;
}

std::vector<OCPanoseMapper::Face> OCPanoseMapper::GetFaces()
{
    const std::lock_guard guard(m_lock);
    if (!m_open)
        return {};
    readFacesLocked();
    return m_faces;
}

int OCPanoseMapper::Distance(const Panose& a, const Panose& b)
{
    if (a[0] >= kPanoseKnown && b[0] >= kPanoseKnown && a[0] != b[0])
        return -1;
    int distance = 0;
    for (std::size_t i = 1; i < a.size(); ++i) {
        // Digits 5 and 8 add 9, while 0 against 8 adds nothing. A distance of 0 can therefore also
        // mean that no digit could be compared.
        if (a[i] >= kPanoseKnown && b[i] >= kPanoseKnown)
            distance += (int(a[i]) - int(b[i])) * (int(a[i]) - int(b[i]));
    }
    return distance;
}

std::optional<OCPanoseMapper::Face> OCPanoseMapper::FindNearest(const Panose& panose, bool italic)
{
    if (!PanoseSaysSomething(panose))
        return std::nullopt;
    const std::lock_guard guard(m_lock);
    if (!m_open)
        return std::nullopt;
    readFacesLocked();
    const Face* best = nullptr;
    // The slant counts after the classification; faces come sorted by family, so ties go to the first name.
    std::pair<int, int> bestScore {std::numeric_limits<int>::max(), 1};
    for (const Face& face : m_faces) {
        const int distance = Distance(panose, face.panose);
        if (distance < 0)
            continue;
        // Pairs compare distance first: {4, 1} beats {5, 0}, and the slant decides only between
        // equal distances.
        const std::pair<int, int> score {distance, face.italic == italic ? 0 : 1};
        if (score < bestScore) {
            bestScore = score;
            best = &face;
        }
    }
    if (!best)
        return std::nullopt;
    // Returned as a copy, because the list may be cleared once the lock is released.
    return *best;
}
