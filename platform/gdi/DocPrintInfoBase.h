#pragma once
// CDocPrintInfoBase: a document's print settings: mode, copies, page range, duplex, tiling, scaling, n-up
// layout, marks, bleed, separations and how pictures are sent to the printer. A value: copied, compared and
// written into a property tree or a binary stream; printing itself reads the values.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QString>

class QDataStream;

class CDocPrintInfoBase : public OCObject, public virtual IPropHandler {
public:
    // How pictures are printed.
    enum ImageMode { NormalImage = 0, MirroredImage = 1, NegativeImage = 2, MirroredNegativeImage = 3 };

    struct Settings {
        int printMode = 0;            // 0 whole pages, 1 tiled, 2 n-up
        int copies = 1;
        bool collate = true;
        QString pageRange;            // empty: every page
        int duplex = 0;               // 0 one side, 1 long edge, 2 short edge
        int tileOverlap = 0;          // 1/72000 inch
        double scale = 100.0;         // percent
        bool fitToPage = false;
        int nUpColumns = 1;
        int nUpRows = 1;
        bool cropMarks = false;
        bool registrationMarks = false;
        int bleed = 0;                // 1/72000 inch
        bool separations = false;
        bool allAsBitmap = false;
        int imageMode = NormalImage;
        friend bool operator==(const Settings&, const Settings&) = default;
    };

    // Create: the built-in defaults.
    CDocPrintInfoBase() = default;
    CDocPrintInfoBase(const CDocPrintInfoBase&) = default;
    CDocPrintInfoBase& operator=(const CDocPrintInfoBase&) = default;

    // Puts every setting back to the built-in defaults.
    void Init() { m_settings = Settings(); }

    // Inspect
    const Settings& GetSettings() const { return m_settings; }
    bool IsAllAsBitmap() const { return m_settings.allAsBitmap; }
    int GetImageMode() const { return m_settings.imageMode; }
    // The bleed printed around each page, 1/72000 inch.
    int GetCurrentBleed() const { return m_settings.bleed; }

    // Change
    void SetSettings(const Settings& settings) { m_settings = settings; }
    void SetAllAsBitmap(bool on) { m_settings.allAsBitmap = on; }
    void SetNormalImage() { m_settings.imageMode = NormalImage; }

    // Binary form: a version, then every setting. Reading checks each value and fails (false, nothing
    // changed) on a short, newer or broken stream.
    void Serialize(QDataStream& out) const;
    bool Deserialize(QDataStream& in);
    // The settings a print job carries along, and taking them back from it (false, nothing changed, when the
    // stream is not readable).
    void SaveForPrinting(QDataStream& out) const { Serialize(out); }
    bool LoadForPrinting(QDataStream& in) { return Deserialize(in); }

    // IPropHandler: one value per setting, each only when it differs from its default unless every value is
    // asked; reading checks ranges, keeps a missing value or resets it when the reader asks.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    Settings m_settings;
};
