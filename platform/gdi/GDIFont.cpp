/*
 * Turns a LOGFONT into Cairo faces and font measures. Construction only stores the LOGFONT; the
 * first call that needs a face or a measure runs Resolve, which makes the faces once and keeps
 * them for the font's life. It prefers the face the text engine shapes with and falls back to a
 * Cairo toy face chosen by family. Ascent and descent are kept per em and scaled by GetEmHeight,
 * so they follow the font's height.
 */
#include "platform/gdi/GDIFont.h"

#include "platform/fonts/Font.h"
#include "platform/gdi/detail/TextLayout.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace OrvexGDI {

namespace {

bool IsDialogFace(const QString& face)
{
    // The whole name is compared, ignoring case, which is why both dialog names are listed.
    return face.isEmpty() || face.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0
           || face.compare(QLatin1String("MS Shell Dlg 2"), Qt::CaseInsensitive) == 0;
}

// Cairo calls this when the face carrying the user data is destroyed; it gives back the reference
// taken before attaching.
void ReleaseSharedFace(void* face) { static_cast<OCFontFace*>(face)->Release(); }

// A Cairo face over the shared face's own file, so that glyph ids from shaping draw as shaped; it carries the
// shared face for the text layout. Null when there is no shared face.
cairo_font_face_t* CairoFaceOfSharedFace(const CPtr<OCFontFace>& shared)
{
    if (!shared)
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    const QByteArray file = QFile::encodeName(shared->GetFile());
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.constData()));
    FcPatternAddInteger(pattern, FC_INDEX, shared->GetIndex());
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    // Cairo reports failure through an error object, not a null pointer, so the status is checked;
    // null sends Resolve to the toy face.
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        return nullptr;
    }
    unsigned synthesize = 0;
    if (shared->IsSyntheticBold())
        synthesize |= CAIRO_FT_SYNTHESIZE_BOLD;
    if (shared->IsSyntheticItalic())
        synthesize |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    if (synthesize)
        cairo_ft_font_face_set_synthesize(face, synthesize);
    // The reference is taken first because Cairo owns it once attached. If attaching fails Cairo
    // will not call the release function, so it is undone here, and the face is returned without
    // its shared face.
    shared->AddRef();
    if (cairo_font_face_set_user_data(face, &detail::kSharedFaceKey, shared.get(), ReleaseSharedFace)
        != CAIRO_STATUS_SUCCESS)
        shared->Release();
    return face;
}

} // namespace

struct CGDIFont::Faces {
    cairo_font_face_t* face = nullptr;
    cairo_scaled_font_t* layout = nullptr;
    // These defaults add up to one em and stay when Cairo gives no usable extents, so the division
    // in GetEmHeight never meets zero.
    double ascent = 0.8;    // per em
    double descent = 0.2;   // per em

    ~Faces()
    {
        if (layout)
            cairo_scaled_font_destroy(layout);
        if (face)
            cairo_font_face_destroy(face);
    }
};

CGDIFont::CGDIFont(const LOGFONTW& font) : m_font(font) {}

CGDIFont::~CGDIFont() = default;

CPtr<CGDIFont> CGDIFont::CreatePointFont(int height, const QString& face, int weight, bool italic)
{
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    // The last element is left for the terminator; a longer name is cut.
    const qsizetype n = std::min<qsizetype>(face.size(), std::size(font.lfFaceName) - 1);
    for (qsizetype i = 0; i < n; ++i)
        font.lfFaceName[i] = face[i].unicode();
    return MakePtr<CGDIFont>(font);
}

const CPtr<CGDIFont>& CGDIFont::GetDefault()
{
    // A negative height is already an em height, so the size is known without resolving a face.
    static const CPtr<CGDIFont> font = CreatePointFont(-int(kDefaultEm), QString());
    return font;
}

QString CGDIFont::GetFaceName() const
{
    size_t n = 0;
    // Bounded by the array as well, so a name filling it without a terminator is read in full and
    // no further.
    while (n < std::size(m_font.lfFaceName) && m_font.lfFaceName[n])
        ++n;
    return QString::fromUtf16(m_font.lfFaceName, qsizetype(n));
}

QString CGDIFont::GetFamily() const
{
    const QString face = GetFaceName();
    return IsDialogFace(face) ? QStringLiteral("sans-serif") : face;
}

const CGDIFont::Faces& CGDIFont::Resolve() const
{
    // Const callers on several threads may arrive together: one builds, the others wait. m_faces
    // is not replaced afterwards, so the returned reference stays valid as long as the font.
    std::call_once(m_once, [this] {
        auto faces = std::make_unique<Faces>();
        // The shared faces: the same face the text engine shapes and measures with.
        faces->face = CairoFaceOfSharedFace(OCResolveFont(m_font).face);
        if (!faces->face) {
            const QByteArray family = GetFamily().toUtf8();
            faces->face = cairo_toy_font_face_create(family.constData(),
                                                     IsItalic() ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                                     IsBold() ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        }
        cairo_matrix_t size, identity;
        cairo_matrix_init_scale(&size, kLayoutEm, kLayoutEm);
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = cairo_font_options_create();
        // Unhinted metrics: positions must not depend on the size the text happens to be shown at.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        faces->layout = cairo_scaled_font_create(faces->face, &size, &identity, options);
        cairo_font_options_destroy(options);
        if (cairo_scaled_font_status(faces->layout) == CAIRO_STATUS_SUCCESS) {
            cairo_font_extents_t extents;
            cairo_scaled_font_extents(faces->layout, &extents);
            if (extents.ascent + extents.descent > 0.0) {
                // Extents are measured at an em of 1024, so dividing makes them per em: an ascent
                // of 921.6 becomes 0.9.
                faces->ascent = extents.ascent / kLayoutEm;
                faces->descent = extents.descent / kLayoutEm;
            }
        } else {
            cairo_scaled_font_destroy(faces->layout);
            // Callers then see a null layout font rather than one in an error state.
            faces->layout = nullptr;
        }
        m_faces = std::move(faces);
    });
    return *m_faces;
}

double CGDIFont::GetEmHeight() const
{
    if (m_font.lfHeight < 0)
        return -double(m_font.lfHeight);
    if (m_font.lfHeight == 0)
        return kDefaultEm;
    // Only a cell height needs the face. With ascent 0.9 and descent 0.3 per em, a height of 12000
    // gives an em of 12000 / 1.2 = 10000; GetAscent then returns 9000 and GetDescent 3000, which
    // add up to the cell height again.
    const Faces& faces = Resolve();
    return m_font.lfHeight / (faces.ascent + faces.descent);
}

double CGDIFont::GetAscent() const { return Resolve().ascent * GetEmHeight(); }

double CGDIFont::GetDescent() const { return Resolve().descent * GetEmHeight(); }

cairo_font_face_t* CGDIFont::GetFace() const { return Resolve().face; }

cairo_scaled_font_t* CGDIFont::GetLayoutFont() const { return Resolve().layout; }

} // namespace OrvexGDI
