#pragma once
// CStroke_Brush: a brush that strokes paint along a line, found again by its id. A bitmap brush carries one
// texture stamped along the line; a spray brush (CStroke_SprayBrush) scatters its textures (nozzles). A brush
// of the user's library lives in a file of its own, an archive read with Load and written with Save; a brush
// that only a project holds has no file name.
#include "platform/common/OCCryptoObject.h"
#include "platform/gdi/StrokeVectorDesc.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <optional>
#include <vector>

namespace OrvexGDI {

class CLtBitmap;

// How a brush made with pressure reacts to it: the pressure range (0..1) and how far width and opacity vary.
struct CStrokeBrushParams {
    double pressureLower = 0.0;
    double pressureUpper = 1.0;
    double widthVariance = 1.0;
    double opacityVariance = 0.0;
    friend bool operator==(const CStrokeBrushParams&, const CStrokeBrushParams&) = default;
};

// A section of a textured brush: where it starts (a fraction of the texture's width), how it repeats along a
// line (method 0 stretches, N > 0 repeats N parts) and the repeat style (0 stretched, 1 repeated).
struct CStrokeRepeatArea {
    double start = 0.0;
    int method = 0;
    int style = 0;
    friend bool operator==(const CStrokeRepeatArea&, const CStrokeRepeatArea&) = default;
};

class CStroke_Brush : public OCCryptoObject {
    OC_DECLARE_DYNCREATE()
public:
    // A stored preview larger than this on a side is not read.
    static constexpr int kMaxStoredPreviewSide = 1024;
    // Textures are held to the picture limit of 64 Mpx: neither side above 8192.
    static constexpr int kMaxTextureSide = 8192;

    CStroke_Brush();
    // A copy with the same id and label, file name, edge flag and parameters; the textures are shared (they are
    // never changed in place) and the preview copied.
    CStroke_Brush(const CStroke_Brush& other);
    ~CStroke_Brush() override;

    // Loads a brush file (either kind); null when it is missing, not one of our archives, truncated or holds a
    // texture past the picture limit. The brush's file name is the path.
    static CPtr<CStroke_Brush> Load(const QString& path);
    // Writes the brush to its file name; false without one or when the file cannot be written.
    bool Save() const;
    // A copy of the same kind.
    virtual CPtr<CStroke_Brush> CloneBrush() const;

    // Textures
    int GetTextureCount() const { return int(m_textures.size()); }
    // Texture index; with a height above 0 a copy resampled to it (aspect kept). Null outside the list.
    CPtr<CLtBitmap> GetTexture(int index = 0, int height = -1) const;
    // A null texture, or one past the limit, is not added.
    bool AddTexture(CPtr<CLtBitmap> texture);
    bool ReplaceTexture(int index, CPtr<CLtBitmap> texture);
    bool RemoveTexture(int index);
    void ReplaceTextures(std::vector<CPtr<CLtBitmap>> textures);
    // Whether the first texture has colours of its own (more than 8 bits a pixel); a grey one takes the line's.
    bool HasColourTexture() const;

    // Preview
    // The brush's preview; with a size (both above 0) a copy resampled to that size, shared and not to be
    // changed: the last size asked for is kept, since the brushes pane lists every brush again at that size.
    // Null when there is none. User-interface thread.
    CPtr<CLtBitmap> GetPreview(int width = -1, int height = -1) const;
    void SetPreview(CPtr<CLtBitmap> preview);
    // Forgets the preview, so that it is made again from the brush.
    void ResetPreview();

    // File and library
    const QString& GetFileName() const { return m_fileName; }
    void SetFileName(const QString& path) { m_fileName = path; }
    bool IsEdge() const { return m_edge; }
    void SetEdge(bool edge) { m_edge = edge; }

    // Creation parameters (none by default).
    const std::optional<CStrokeBrushParams>& GetParams() const { return m_params; }
    void SetParams(std::optional<CStrokeBrushParams> params) { m_params = params; }

    // Repeat areas (none by default): head, body and tail when there are three.
    static constexpr int kMaxRepeatMethod = 10;
    const std::vector<CStrokeRepeatArea>& GetRepeatAreas() const { return m_areas; }
    // Starts are held to 0..1 and methods to 0..kMaxRepeatMethod.
    void SetRepeatAreas(std::vector<CStrokeRepeatArea> areas);

    // Vector description: the shapes a vector brush paints (none for a bitmap or spray brush).
    const CStrokeVectorDesc* GetVectorDesc() const { return m_vector ? &*m_vector : nullptr; }
    // An empty description counts as none.
    void SetVectorDesc(std::optional<CStrokeVectorDesc> desc);

    // Persist: the id and label, the preview as the child "Preview", the textures as "Texture1".."TextureN"
    // under "Textures" (with "Count"), "Params", "RepeatAreas" and "Vector". A texture past the limit fails the read.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CPtr<CLtBitmap> m_preview;
    // The last resampled copy and the preview it was made from.
    mutable CPtr<CLtBitmap> m_sized;
    mutable CPtr<CLtBitmap> m_sizedFrom;
    std::vector<CPtr<CLtBitmap>> m_textures;
    QString m_fileName;
    bool m_edge = false;
    std::optional<CStrokeBrushParams> m_params;
    std::vector<CStrokeRepeatArea> m_areas;
    std::optional<CStrokeVectorDesc> m_vector;
};

} // namespace OrvexGDI

using OrvexGDI::CStroke_Brush;
