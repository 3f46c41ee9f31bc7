#pragma once
// CVnDocModel: the document's page model. The layout and its arithmetic are CDocModel's; this adds the project
// kind ("DocumentType"), the owning document, the registry defaults of each document type (one process-wide
// default model per type) and the lookups that reach the owning document's spreads and pages.
#include "platform/common/DocModel.h"
#include "platform/common/OCConfigurable.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QString>

#include <vector>

class CSpread;
class CVantilDoc;
class IPage;

class CVnDocModel : public CDocModel, public OCConfigurable {
    OC_DECLARE_DYNCREATE()
public:
    // Document types
    enum Type { TypeNone = 0, TypeNormal = 1, TypeAnimation = 3, TypeInPlace = 4, TypeKeyframeAnimation = 5 };

    // A page of a sheet: the spread holding it (null when the document has no such spread), the transform from
    // spread to sheet, the page's rectangle and the caller's integer.
    struct Placement {
        CSpread* spread = nullptr;
        O2DLtGeneral transform;
        CRect rect;
        int value = 0;
    };

    // Create: the document type property 0 and no owning document.
    explicit CVnDocModel(int type = 0);
    // Copies the layout, the document type property and the owning document.
    CVnDocModel(const CVnDocModel& other);
    ~CVnDocModel() override;

    // Exchanges only the layout: the document type property and the owner stay with each model.
    void swap(CDocModel& other) override;
    // Gives this model other's layout, keeping its own document type property and owner.
    void AssignLayout(const CDocModel& other);
    ICloneable* Clone() const override;

    // Owner
    CVantilDoc* GetDocument() const { return m_document; }
    void SetDocument(CVantilDoc* document) { m_document = document; }

    // The project kind, copied from layouts; 0 is none.
    int GetDocumentType() const { return m_documentType; }
    void SetDocumentType(int type) { m_documentType = type; }

    // Defaults
    // The built-in layout: a Normal model gets the printer's paper (Letter or A4 by the measuring unit) and
    // margins of an inch or 12 mm; an In-Place model a one-inch sheet without margins. The type is kept.
    void ResetToDefaults();
    // The process-wide default model of a type, loaded from the settings on first use. Copy it before changing.
    static CVnDocModel* GetDefaultModel(int type);
    // Makes the default model of the type a copy of model's layout with no pages. Storing it is the caller's.
    static void SetDefaultModel(int type, const CDocModel& model);
    // Whether lengths are measured in inches (decides the built-in paper and margins); false until the units
    // module says otherwise.
    static void SetMeasuresInInches(bool inches);
    static bool MeasuresInInches();

    // OCConfigurable: one binary value per type ("Normal", "Animation", "In Place", "Keyframe Animation")
    // under "Document Preferences", or "Document Preferences In-Place" for In-Place models. A value that is
    // missing or cannot be read gives the built-in defaults.
    QString GetDefaultKey() const override;
    bool SaveConfiguration(const QString& key) const override;
    bool LoadConfiguration(const QString& key) override;
    // The value name of a document type.
    static QString GetValueNameForType(int type);

    // Lookups into the owning document; null for ids outside it or without an owner.
    bool IsLandscape() const { return !IsPortrait(); }
    int GetLastPageId() const { return GetPageCount() - 1; }
    int GetLastPageIdOfSpread(int spreadId) const;
    CSpread* GetSpreadObject(int spreadIndex) const;
    CSpread* GetSpreadObjectForPage(int pageId) const;
    IPage* GetPage(int pageId) const;
    // Append the placements of a sheet's pages or of one page; false (list untouched) when the layout has none.
    bool GetSheetPlacements(std::vector<Placement>& list, int sheetId, int value) const;
    bool GetPagePlacement(std::vector<Placement>& list, int pageId, int value) const;

    // IPropHandler: the layout, then "DocumentType".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void appendPlacements(std::vector<Placement>& list, const std::vector<OrvexUiGdi::PagePlacement>& pages) const;

    int m_documentType = 0;
    CVantilDoc* m_document = nullptr;   // not owned
};
