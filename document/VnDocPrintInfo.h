#pragma once
// CVnDocPrintInfo: the print settings of a document, with the program's defaults: everything is printed as a
// bitmap, as a normal image. The default settings of new documents are kept in section "Preferences", binary
// value "DocPrintInfo"; one process-wide copy of them is held for the session.
#include "platform/common/Configurable.h"
#include "platform/gdi/DocPrintInfoBase.h"

class QDataStream;

class CVnDocPrintInfo : public CDocPrintInfoBase, public CConfigurableFromRegistry {
    OC_DECLARE_DYNCREATE()
public:
    // Create: the base defaults; the program's own defaults come with a reset (SetDefaults).
    CVnDocPrintInfo() = default;
    CVnDocPrintInfo(const CVnDocPrintInfo& other) = default;
    explicit CVnDocPrintInfo(const CDocPrintInfoBase& other) : CDocPrintInfoBase(other) {}
    CVnDocPrintInfo& operator=(const CVnDocPrintInfo& other) = default;
    // A new copy; the caller owns it.
    CVnDocPrintInfo* Clone() const;

    // The base defaults, then all as bitmap and a normal image.
    void SetDefaults();

    // The process-wide default settings, made on first use with the base defaults (not loaded); valid until
    // exit. User-interface thread only.
    static CVnDocPrintInfo* GetDefaultPrintInfo();
    // A copy of info becomes the process-wide default.
    static void SetDefaultPrintInfo(const CVnDocPrintInfo& info);

    // Takes the settings a print job carried; false, and nothing changed, when the stream is not readable.
    bool LoadForPrintingFromArchive(QDataStream& in);

    // Configurable
    QString GetDefaultKey() const override;     // "Preferences"
    QString GetValueName() const override;      // "DocPrintInfo"
    QString GetObjectRuntimeClass() const override;
    void ResetToDefaults() override { SetDefaults(); }
};
