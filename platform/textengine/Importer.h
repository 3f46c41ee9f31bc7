#pragma once
// Text coming in from the clipboard or a drop: the formats a root reads (plain text, rich text, the program's
// native form) and the importer that picks one for a QMimeData. Every format turns bytes into a stand-alone
// story in the root's style, or refuses them: too large, nested too deep or damaged input gives null, never a
// crash and never a partial story.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QMimeData;

namespace Lettrix {

class CRoot;
class CStory;

// Limits of what is pasted: characters of one paste, bytes of one clipboard entry.
inline constexpr int kMaxImportGlyphs = 1'000'000;
inline constexpr qsizetype kMaxImportBytes = 32 * 1024 * 1024;

class CImportFormat : public virtual Kernel::CRefCount {
public:
    CImportFormat(QString description, QString clipboardName, QString extensions);
    ~CImportFormat() override = default;

    const QString& GetDescription() const { return m_description; }
    const QString& GetClipboardName() const { return m_clipboardName; }
    const QString& GetExtensions() const { return m_extensions; }
    // The MIME type the format's data travels under.
    virtual QString GetMimeType() const { return m_clipboardName; }
    // False for formats that are named but never read.
    virtual bool IsReadable() const { return true; }
    // The text of data as a story of root (not added to it; null: the detached style), or null when refused.
    virtual CPtr<CStory> Import(const QByteArray& data, CRoot* root) const = 0;

private:
    QString m_description;
    QString m_clipboardName;
    QString m_extensions;
};

// text/plain in UTF-8: line ends (LF, CR LF, CR) end paragraphs; the text takes the default attributes.
class CImportFormatPlain : public CImportFormat {
public:
    CImportFormatPlain();
    CPtr<CStory> Import(const QByteArray& data, CRoot* root) const override;
};

// text/rtf: fonts, size, weight, italic, underline, strike-out, colours, alignment, indents, spacing and
// paragraphs; other control words and destinations are skipped.
class CImportFormatRtf : public CImportFormat {
public:
    CImportFormatRtf();
    CPtr<CStory> Import(const QByteArray& data, CRoot* root) const override;
    // Groups nested deeper than this refuse the data.
    static constexpr int kMaxDepth = 100;
};

// The program's own form: a story in the XML property form, travelling as "application/x-<name in lower case>".
// The old program's "VantilText" bytes are named so the importer can skip them, and are not read.
class CImportFormatNative : public CImportFormat {
public:
    CImportFormatNative(QString description, QString clipboardName, QString extensions);
    QString GetMimeType() const override;
    bool IsReadable() const override;
    CPtr<CStory> Import(const QByteArray& data, CRoot* root) const override;
};

// The MIME type of a native clipboard name.
QString NativeMimeType(const QString& clipboardName);

class CImporter : public virtual Kernel::CRefCount {
public:
    explicit CImporter(CRoot* root) : m_root(root) {}

    // Formats are tried in the order added.
    void AddFormat(CPtr<CImportFormat> format);
    // Kept for callers that finish set-up with a mode (0); nothing to do.
    void Setup(int) {}
    const std::vector<CPtr<CImportFormat>>& GetFormats() const { return m_formats; }

    // The readable format whose clipboard name or MIME type is name, or null.
    CImportFormat* FindFormat(const QString& name) const;
    // The first readable format data offers, or null.
    CImportFormat* FindFormat(const QMimeData* data) const;
    // Whether data offers a readable format (index -1: any).
    bool CanImport(const QMimeData* data, int index = -1) const;
    // The text of data in format (null: the first data offers), or null.
    CPtr<CStory> Import(const QMimeData* data, const CImportFormat* format = nullptr) const;

private:
    CRoot* m_root;
    std::vector<CPtr<CImportFormat>> m_formats;
};

} // namespace Lettrix
