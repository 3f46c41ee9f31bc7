#pragma once
// CGDIFont: a font to draw text with, from a LOGFONT whose height is in world units. The face is the shared
// face the LOGFONT resolves to (platform/fonts: fontconfig, metric-compatible aliases, synthetic bold and
// slant), so glyph ids from shaping draw as shaped; the dialog faces callers name ("MS Shell Dlg") map to the
// desktop's sans-serif face, as does an empty name. Counted; const use from several threads is safe.
#include "platform/gdi/LogFont.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QString>

#include <memory>
#include <mutex>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace OrvexGDI {

class CGDIFont : public Kernel::CRefCount {
public:
    // The em size fonts are laid out at; glyph positions are scaled from it to the font's size.
    static constexpr double kLayoutEm = 1024.0;
    // Em height of a font whose LOGFONT height is 0: 12 points in document units.
    static constexpr double kDefaultEm = 12000.0;

    explicit CGDIFont(const LOGFONTW& font);
    ~CGDIFont() override;
    // |height| in world units: negative = em height, positive = cell height (ascent plus descent). Weight
    // 100..900 (600 and over draw bold).
    static CPtr<CGDIFont> CreatePointFont(int height, const QString& face, int weight = 400, bool italic = false);
    // The font text is drawn with when the caller gives none: 12 points, the desktop's sans-serif face.
    static const CPtr<CGDIFont>& GetDefault();

    // Inspect
    const LOGFONTW& GetLogFont() const { return m_font; }
    QString GetFaceName() const;
    // The family asked of fontconfig.
    QString GetFamily() const;
    bool IsBold() const { return m_font.lfWeight >= 600; }
    bool IsItalic() const { return m_font.lfItalic != 0; }
    // The em height in world units.
    double GetEmHeight() const;
    // Ascent and descent (positive) in world units.
    double GetAscent() const;
    double GetDescent() const;

    // For drawing: the face, and the face scaled to kLayoutEm with unhinted metrics. Owned by the font; null
    // when Cairo cannot make them.
    cairo_font_face_t* GetFace() const;
    cairo_scaled_font_t* GetLayoutFont() const;

private:
    struct Faces;
    const Faces& Resolve() const;

    LOGFONTW m_font;
    mutable std::once_flag m_once;
    mutable std::unique_ptr<Faces> m_faces;
};

} // namespace OrvexGDI

using OrvexGDI::CGDIFont;
