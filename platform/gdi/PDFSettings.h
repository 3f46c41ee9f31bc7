#pragma once
// PDFSettings: what a PDF publication asks for: the file, the pages, the resolution pictures and effects are
// rasterised at, and what else goes into the file. Kept in the user's settings under a name of the caller's.
#include "platform/gdi/PDFDevice.h"

#include <QString>

#include <vector>

class CDocPrintInfoBase;
class OCFFSummaryInfo;
class OCRegistry;

namespace OrvexGDI {

class PDFSettings {
public:
    static constexpr int kDefaultResolution = 300;
    static constexpr int kMaxResolution = 2400;

    explicit PDFSettings(QString name = QStringLiteral("PDF Settings"));
    virtual ~PDFSettings() = default;

    // Stored values (false when the registry is missing)
    bool LoadSettings(const OCRegistry* registry);
    bool SaveSettings(OCRegistry* registry) const;

    // Opening: the options the device is opened with, and what the device is told once it is open.
    virtual void OnPreOpen(CPDFDevice* device);
    PDFOpenOptions GetOpenOptions() const;
    virtual void OnPostOpen(CPDFDevice* device, const OCFFSummaryInfo* summary);
    // The print settings a publication uses: one copy of each page, no separations, no printer tricks.
    virtual void PreparePrintInfo(CDocPrintInfoBase& info) const;
    // PDF/X needs CMYK output, which Cairo cannot write.
    bool IsPDFX() const { return false; }
    // The highest resolution allowed.
    static int GetMinResolution() { return kMaxResolution; }

    // Values
    QString fileName;
    int resolution = kDefaultResolution;
    bool textAsCurves = false;
    bool printAllLayers = false;
    bool drawOption = false;            // carried to the draw context as asked
    bool notes = true;                  // page hints become PDF notes
    bool openAfter = false;
    bool reportAfterSuccess = false;
    bool imposeAsPrintSetup = false;
    std::vector<int> pages;             // page numbers, from 1
    QString creator;

    const QString& GetName() const { return m_name; }

private:
    QString m_name;
    PDFOpenOptions m_open;
};

} // namespace OrvexGDI

using OrvexGDI::PDFSettings;
