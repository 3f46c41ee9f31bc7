#pragma once
// Text going out to the clipboard or a drag: the formats a root writes (plain text, rich text, the program's
// native form) and the exporter that puts a selection on a QMimeData in each of them.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QMimeData;

namespace Lettrix {

class CLogRange;
class CRoot;
class CSelection;
class CStory;

class CExportFormat : public virtual Kernel::CRefCount {
public:
    CExportFormat(QString description, QString clipboardName, QString extensions);
    ~CExportFormat() override = default;

    const QString& GetDescription() const { return m_description; }
    const QString& GetClipboardName() const { return m_clipboardName; }
    const QString& GetExtensions() const { return m_extensions; }
    virtual QString GetMimeType() const { return m_clipboardName; }
    // The bytes of the range of story in this format.
    virtual QByteArray Export(const CStory& story, const CLogRange& range) const = 0;

private:
    QString m_description;
    QString m_clipboardName;
    QString m_extensions;
};

// text/plain in UTF-8, paragraphs ended by LF.
class CExportFormatPlain : public CExportFormat {
public:
    CExportFormatPlain();
    QByteArray Export(const CStory& story, const CLogRange& range) const override;
};

// text/rtf with what CImportFormatRtf reads.
class CExportFormatRtf : public CExportFormat {
public:
    CExportFormatRtf();
    QByteArray Export(const CStory& story, const CLogRange& range) const override;
};

// The range as a stand-alone story in the XML property form.
class CExportFormatNative : public CExportFormat {
public:
    CExportFormatNative(QString description, QString clipboardName, QString extensions);
    QString GetMimeType() const override;
    QByteArray Export(const CStory& story, const CLogRange& range) const override;
};

class CExporter : public virtual Kernel::CRefCount {
public:
    explicit CExporter(CRoot* root) : m_root(root) {}

    // Formats are put on data sources in the order added (the richest first).
    void AddFormat(CPtr<CExportFormat> format);
    void Setup(int) {}
    const std::vector<CPtr<CExportFormat>>& GetFormats() const { return m_formats; }
    CExportFormat* FindFormat(const QString& name) const;

    // Puts the selection on data in every format; false when the selection is empty.
    bool PutOnDataSource(QMimeData* data, const CSelection& sel) const;
    // A data source that offers every format now and renders each one only when a reader asks for it, from a
    // copy of the selection taken now (later edits do not change what was copied); each format is rendered at
    // most once. Null for an empty selection.
    std::unique_ptr<QMimeData> OfferFormats(const CSelection& sel) const;
    // The selection in one format.
    QByteArray Render(const CExportFormat& format, const CSelection& sel) const;

private:
    CRoot* m_root;
    std::vector<CPtr<CExportFormat>> m_formats;
};

// A stand-alone copy of range of story: its text, glyph attributes and the attributes of its paragraphs.
CPtr<CStory> CopyStoryRange(const CStory& story, const CLogRange& range);

} // namespace Lettrix
