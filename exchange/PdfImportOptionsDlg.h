#pragma once
// CPdfImportOptionsDlg: the stored PDF import options applied to a PDF being opened as a project, and a
// substitute for every font of the PDF that is not installed. It is never shown, so it carries no window: the
// document's PDF open makes one, applies the options and lets it go.
class OCFontMap;
class PdfImporter;

class CPdfImportOptionsDlg {
public:
    // Reads the stored options ("Settings": "Pdf Import Text Fidelity", default off; "Pdf Import Page Crop",
    // default on). The font map (not owned) may be null: missing fonts are then only noticed.
    CPdfImportOptionsDlg(PdfImporter& importer, OCFontMap* fontMap);

    // Gives the options to the importer and writes them back; true when a font the reader can use is not
    // installed and is drawn with a substitute.
    bool ApplyStoredOptions();

    bool GetTextFidelity() const { return m_textFidelity; }
    void SetTextFidelity(bool on) { m_textFidelity = on; }
    bool GetPageCrop() const { return m_pageCrop; }
    void SetPageCrop(bool on) { m_pageCrop = on; }

private:
    PdfImporter& m_importer;
    OCFontMap* m_fontMap;
    bool m_textFidelity = false;
    bool m_pageCrop = true;
};
