#pragma once
// FilterManager: decoding and encoding pictures (one instance; the program may subclass it). Formats are
// told from the content, never from a file name alone. Pictures larger than the size limit are refused
// before they are decoded. Load and Save are safe from any thread.
#include "platform/gdi/Filter.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/WinTypes.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUuid>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class QImage;

namespace OrvexGDI {

class CBitmap;
class CLtBitmap;

class FilterSink;

struct tagImportInfo {
    int subSamplingLevel = 0;
    bool quiet = false;
    // The receiver of a vector import's elements (not owned); null for plain picture loading.
    FilterSink* sink = nullptr;
    void SetFilterSink(FilterSink* filterSink) { sink = filterSink; }
};

// Why a file gives no picture.
enum class PictureProblem {
    None,          // it reads as a picture after all
    Unreadable,    // no file, a folder, or one the user may not read
    Empty,
    CutShort,      // a known format whose end is missing
    Damaged,       // a known format that does not decode
    NotAPicture,   // no format this manager reads
    TooLarge,      // more pixels than the limit (OnImageTooLarge has told)
};

// What OnImageTooLarge is told.
struct ImageTooLargeInfo {
    CSize size;              // the picture's pixels
    long long limit = 0;     // the limit in force (pixels)
    QString source;          // the file, or empty for memory
};

class FilterManager {
public:
    // 64 x 2^20 pixels.
    static constexpr long long kDefaultImageSizeLimit = 64LL * 1024 * 1024;

    FilterManager();
    virtual ~FilterManager();
    FilterManager(const FilterManager&) = delete;
    FilterManager& operator=(const FilterManager&) = delete;

    // The program's instance (null until set, and on shutdown).
    static FilterManager* m_pInstance;
    static void SetInstance(FilterManager* instance) { m_pInstance = instance; }
    static FilterManager* GetInstance() { return m_pInstance; }

    // Pictures with more pixels than this are refused, after OnImageTooLarge.
    void SetImageSizeLimit(long long pixels) { m_limit = pixels; }
    long long GetImageSizeLimit() const { return m_limit; }

    // Load: guid null (or a null id) detects the format from the content; bpp -1 keeps the picture's depth;
    // subIndex reduces it by 2^subIndex. Null on failure, with result set (S_OK on success).
    CPtr<CBitmap> Load(const QString& path, int bpp = -1, const QUuid* guid = nullptr, bool quiet = false,
                       int subIndex = 0, HRESULT* result = nullptr);
    CPtr<CBitmap> Load(const BYTE* bytes, qsizetype size, int bpp = -1, const QUuid* guid = nullptr,
                       bool quiet = false, int subIndex = 0, HRESULT* result = nullptr);
    // Bytes read from the file source, which OnImageTooLarge is told.
    CPtr<CBitmap> Load(const QByteArray& data, const QString& source, int bpp = -1, int subIndex = 0,
                       HRESULT* result = nullptr);

    // The size the bytes decode to at full size, turned upright as the picture's EXIF says, read from the
    // header alone (nothing is decoded); empty when the header does not tell it.
    QSize ReadUprightSize(const QByteArray& data) const;
    // A whole grey or RGB JPEG file that stands upright as stored: its whole decode keeps the file (when it has
    // no alpha and 24 bits a pixel or more), which PDF output embeds in place of the pixels.
    static bool IsEmbeddableJpeg(const QByteArray& data);

    // Save in the format guid. bpp -1 keeps the depth; quality 1..100 for lossy formats, >= 10000 the
    // format's default (10002: PNG at its highest compression). The file is replaced only when writing
    // succeeded. flag is reserved.
    bool Save(const CBitmap* bitmap, const QString& path, const QUuid& guid, int bpp = -1, int quality = 10000,
              int flag = 0);
    bool Save(const CBitmap* bitmap, QByteArray& dest, const QUuid& guid, int bpp = -1, int quality = 10000,
              int flag = 0);
    // Save with export settings: their format, and their compression as the format reads it.
    bool Save(const CBitmap* bitmap, QByteArray& dest, const Filter::tagExportInfo& info);
    bool Save(const CBitmap* bitmap, const QString& path, const Filter::tagExportInfo& info);

    // Writes the frames, in order, as one animated picture in the format guid (a filter that stores
    // animations); each frame shows for its duration in seconds (missing or not positive: a tenth of a
    // second). The settings give the colours per frame (numColours, 0 for 256), transparency (else frames lie
    // on the canvas colour) and the passes (animation: 0 or less repeats for ever, n plays n times). The file
    // is replaced only when writing succeeded; false for no frames, a null or empty frame, or another format.
    bool SaveAnimation(const QString& path, const std::vector<CPtr<CLtBitmap>>& frames, const QUuid& guid,
                       const Filter::tagExportInfo& info, const std::vector<double>& durations = {});
    // The same animated picture into dest, so that the caller writes it and learns why writing failed.
    bool EncodeAnimation(QByteArray& dest, const std::vector<CPtr<CLtBitmap>>& frames, const QUuid& guid,
                         const Filter::tagExportInfo& info, const std::vector<double>& durations = {});

    // Filters (null when absent)
    const Filter* ImportFilterFromGuid(const QUuid& guid) const;
    const Filter* ImportFilterFromExtn(const QString& extension) const;
    const Filter* ExportFilterFromGuid(const QUuid& guid) const;
    const Filter* ExportFilterFromExtn(const QString& extension) const;
    const Filter* ExportFilterFromIndex(int index, bool b = true, bool animation = false) const;
    int GetNumExportFilters() const;
    // The format of a file name's extension (with or without the dot); null when unknown.
    QUuid GetGuidFromExtn(const QString& extension) const;
    // Whether the file's content is a picture this manager reads (the content is sniffed).
    bool CanImport(const QString& path) const;
    // Reads the file again to tell why it gives no picture (a failed Load or CanImport says only that it
    // does not); None when it decodes. Tells OnImageTooLarge nothing.
    PictureProblem DiagnoseFile(const QString& path) const;
    // "desc|*.x;*.y|...|All pictures|*.x;..." for file dialogs.
    QString GetImportFilterString() const;
    QString GetExportFilterString() const;
    // What the format can be written as; false (caps untouched) without an export filter for it.
    bool GetExportCaps(const QUuid& guid, ExportCaps& caps) const;
    // Vector formats take the drawing itself rather than a bitmap of it.
    bool SupportsRenderTree(const QUuid& guid, bool exporting = true) const;
    // The manager stops offering a format for reading or writing; false when it did not.
    bool RemoveImportFilter(const QUuid& guid);
    bool RemoveExportFilter(const QUuid& guid);
    // Adds a format (or replaces the one with its GUID).
    void AddFilter(const Filter& filter);

    // Export features the program may switch off; the export dialogs hide what is off.
    static inline bool s_bAllow16bps = true;
    static inline bool s_bAllowCMYK = true;
    static inline bool s_bAllowSupersample = true;
    static inline bool s_bAllowPaletteExport = true;
    static inline bool s_bAllowYDPI = true;
    static inline bool s_bAllowDiscreteCompression = true;
    static inline bool s_bAllowWMPSubSampling = true;
    static inline bool s_bAllowEmbedICC = true;
    static inline bool s_bAllowSVGAdvanced = true;
    static inline bool s_bProvideHints = false;

    // Load sessions: pictures embedded until the outermost session ends take its action on a colour profile of
    // their own (ProfileHandling: Ignore keeps the file's numbers, Normalise converts them to sRGB, Ask asks once a
    // session). Sessions nest; the outermost one's action holds. Outside a session files are kept as they are.
    void StartLoadSession(int profileHandling, bool multipleFiles = false);
    void EndLoadSession();
    bool InLoadSession() const;
    // The bytes a picture read from source is embedded as in the running session: converted to sRGB when it
    // carries an RGB profile other than sRGB and the session's action says so; else data itself.
    QByteArray PrepareEmbeddedBytes(const QByteArray& data, const QString& source);
    // Asked under Ask, for the first picture of a session with a profile of its own: whether to convert it; the
    // answer holds for the rest of the session. Without a question Ask converts, as Normalise does.
    using ProfileQuestion = std::function<bool(const QString& file, bool multipleFiles)>;
    static void SetProfileQuestion(ProfileQuestion question);

    // Hooks
    // Called once for each refused picture, on the loading thread.
    virtual void OnImageTooLarge(const ImageTooLargeInfo& info, const tagImportInfo* importInfo);

protected:
    // Called once, when the table is first made: a program's manager removes and adds its own filters here
    // through the public calls.
    virtual void AdjustFilters() {}

private:
    CPtr<CBitmap> Decode(const QByteArray& data, const QString& source, int bpp, const QUuid* guid, int subIndex,
                         HRESULT& result);
    CPtr<CBitmap> DecodeJpegXr(const QByteArray& data, const QString& source, int bpp, int subIndex, HRESULT& result);
    // The decoded image as a bitmap, reduced by 2^subIndex unless the decoder reduced it already.
    CPtr<CBitmap> Finish(const QImage& image, const QUuid& format, int bpp, int subIndex, bool reduced,
                         HRESULT& result) const;
    bool Encode(const CLtBitmap& bitmap, QByteArray& out, const Filter& filter, int bpp, int quality) const;
    const Filter* FindByCodec(const QByteArray& codec) const;
    const Filter* FindByGuid(const QUuid& guid) const;
    const Filter* FindByExtn(const QString& extension) const;
    // The table, made on first use: asking the image library what it reads and writes loads every one of its
    // plugins, which start-up need not pay for. Any thread; AdjustFilters runs inside the making.
    std::vector<Filter>& Filters() const;
    void MakeFilters() const;

    mutable std::vector<Filter> m_filters;
    mutable std::recursive_mutex m_filtersMutex;
    mutable std::atomic<bool> m_filtersMade{false};
    mutable bool m_filtersMaking = false;
    std::atomic<long long> m_limit{kDefaultImageSizeLimit};

    struct LoadSession {
        int depth = 0;
        int action = 0;
        bool multipleFiles = false;
        std::optional<bool> answer;   // under Ask, once asked
    };
    // Whether the session converts a picture of source that needs it (asks under Ask).
    bool sessionConverts(const QString& source);
    mutable std::mutex m_sessionMutex;
    LoadSession m_session;
};

} // namespace OrvexGDI

using OrvexGDI::FilterManager;
