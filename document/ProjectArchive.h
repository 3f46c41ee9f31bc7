#pragma once
// The project archive: the names of its entries and the error a read throws when the archive is not a usable
// project (CProjectFile, in ProjectFile.h, writes and reads it).
#include "platform/win/WinTypes.h"

#include <QString>

#include <stdexcept>
#include <utility>

namespace ProjectArchive {

// Fork names (each stored as "<name>.xml"; "Spreads" as "Spreads/<n>.xml").
inline constexpr const char* kBrushesFork = "brushes";
inline constexpr const char* kSummaryFork = "summary";
inline constexpr const char* kPrintInfoFork = "printinfo";
inline constexpr const char* kStoryFork = "story";
inline constexpr const char* kColoursFork = "colours";
inline constexpr const char* kDocumentFork = "document";
inline constexpr const char* kSpreadsFork = "Spreads";
inline constexpr const char* kAnimationFork = "animation";
inline constexpr const char* kGalleryFork = "gallery";
inline constexpr const char* kPreviewEntry = "preview.png";
inline constexpr const char* kSpreadEntryPattern = "Spreads/*";

// Margins of the preview picture: 5 pixels top and left, 4 bottom and right.
inline constexpr int kPreviewSide = 400;
inline constexpr int kPreviewGrowth = 9000;   // 1/8 inch around the spread's content

} // namespace ProjectArchive

// A project archive that holds no spread or no page model: what for the log, and the reason the user is told
// (a sentence of the string table), which the reader may replace with a better-known cause.
class CArchiveLoadError : public std::runtime_error {
public:
    explicit CArchiveLoadError(const char* what, QString reason = QString())
        : std::runtime_error(what), m_reason(std::move(reason))
    {
    }
    const QString& GetReason() const { return m_reason; }
    void SetReason(QString reason) { m_reason = std::move(reason); }

private:
    QString m_reason;
};
