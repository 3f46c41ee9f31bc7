/*
 * Loads two switches from the user settings on construction; ApplyStoredOptions then hands them to
 * the importer and saves them. Setter calls made between the two change both what the importer
 * gets and what is stored. The same call goes through the importer's fonts and fills gaps in the
 * font map.
 */
#include "exchange/PdfImportOptionsDlg.h"

#include "exchange/PdfImporter.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/fonts/FontMap.h"
#include "platform/pdf/PdfDocument.h"

namespace {

const QString kPdfOptionsSection = QStringLiteral("Settings");
const QString kPdfTextFidelityValue = QStringLiteral("Pdf Import Text Fidelity");
const QString kPdfPageCropValue = QStringLiteral("Pdf Import Page Crop");

OCRegistry* pdfOptionsRegistry()
{
    OCAppRegistry* app = OCAppRegistry::Instance();
    return app ? app->GetRegistry(OCAppRegistry::kUserSettings) : nullptr;
}

} // namespace

CPdfImportOptionsDlg::CPdfImportOptionsDlg(PdfImporter& importer, OCFontMap* fontMap)
    : m_importer(importer), m_fontMap(fontMap)
{
    if (const OCRegistry* registry = pdfOptionsRegistry()) {
        m_textFidelity = registry->GetBool(kPdfOptionsSection, kPdfTextFidelityValue, false);
        m_pageCrop = registry->GetBool(kPdfOptionsSection, kPdfPageCropValue, true);
    }
}

bool CPdfImportOptionsDlg::ApplyStoredOptions()
{
    bool substituted = false;
    for (const OrvexPdfImport::CFont& font : m_importer.GetFonts()) {
        // Fonts skipped here get no map entry and do not make the result true.
        if (!font.supported || font.drawnFromFile)
            continue;
        const LOGFONT logFont = font.GetLogFont();
        if (OCFontMap::IsInstalled(logFont))
            continue;
        if (m_fontMap) {
            OCMappedFonts& map = m_fontMap->GetMap(logFont);
            // Substitutes already mapped for this font are kept; the default goes in only when
            // there are none.
            if (map.GetSize() == 0)
                map.AddDefault();
        }
        substituted = true;
    }
    m_importer.SetTextFidelity(m_textFidelity ? 1 : 0);
    m_importer.SetPageClipArea(m_pageCrop ? 3 : 0);
    // Without a registry the importer still has its options; only the saving is skipped.
    if (OCRegistry* registry = pdfOptionsRegistry()) {
        registry->Set(kPdfOptionsSection, kPdfTextFidelityValue, m_textFidelity);
        registry->Set(kPdfOptionsSection, kPdfPageCropValue, m_pageCrop);
    }
    return substituted;
}
