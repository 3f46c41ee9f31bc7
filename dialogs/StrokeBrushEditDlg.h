#pragma once
// The brush editors. CStrokeBrushEditDlgBase holds what the stroke and spray editors share: a working copy of
// the brush (with an id of its own), its name, the category (folder) it is filed under and the creation
// properties that the drawing tools start from. The caller reads the results after OK; Cancel leaves the brush
// it gave untouched. CStrokeBrushEditDlg edits a textured or vector brush: its texture, and the head, body and
// tail the texture is divided into, with the way the body repeats along a line.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class PanZoomPreviewWnd;
namespace OrvexGDI {
class CLtBitmap;
class CStroke_Brush;
struct CStrokeBrushParams;
}

class CStrokeBrushEditDlgBase : public OCBaseDialog {
public:
    enum ControlId {
        kName = 4429, kCategory = 4678, kCategoryLabel = 4438, kUseCreation = 4907,
        kPressureMinimum = 4894, kPressureMaximum = 4895, kWidthVariance = 4897, kOpacityVariance = 4899,
        kHelpButton = 57670
    };
    // The category entries' own-pack item and the user's library.
    static constexpr unsigned kOwnPackText = 1483;
    static constexpr unsigned kGlobalText = 1821;

    ~CStrokeBrushEditDlgBase() override;

    // A working copy of brush (of the editor's kind, with a new id); null starts from an empty brush.
    void SetBrush(const OrvexGDI::CStroke_Brush* brush);
    // The category (folder path) selected when the dialog opens.
    void SetInitialCategory(const QString& folder) { m_initialCategory = folder; }
    // The library folder and its subfolders offered as categories; unset, the user's library gives them.
    void SetCategoryFolders(const QString& root, const QStringList& folders);

    // Results
    // The edited brush as the program keeps it after OK: the creation properties applied (or none), its
    // preview reset, labelled with the name, tied to no library file, and three repeat areas that repeat
    // nothing dropped. Null without a brush.
    CPtr<OrvexGDI::CStroke_Brush> TakeEditedBrush() const;
    OrvexGDI::CStroke_Brush* GetBrush() const { return m_brush.get(); }
    CPtr<OrvexGDI::CStroke_Brush> GetBrushPtr() const { return m_brush; }
    const QString& GetBrushName() const { return m_name; }
    bool IsUsingCreationProperties() const { return m_useCreation != 0; }
    // The four values as parameters: the smaller pressure the lower bound; nothing unless the box is ticked.
    void GetCreationProperties(OrvexGDI::CStrokeBrushParams& params) const;
    // The folder of the selected category (as chosen at OK once the dialog has closed); empty for the own pack
    // or no selection.
    QString GetSelectedCategoryFolder() const;
    bool IsSavingToOwnPack() const { return m_saveToOwnPack; }

    // Percent values of the creation properties, as the fields show them.
    double GetPressureMinimum() const { return m_pressureMin; }
    double GetPressureMaximum() const { return m_pressureMax; }

    virtual void UpdateFromBrush(bool reloadTexture);
    virtual CPtr<OrvexGDI::CStroke_Brush> CreateWorkingBrush() const = 0;
    virtual void UpdateControls() = 0;
    // Writes the dialog's values into the working brush; refresh redraws what shows it.
    virtual void ApplyValues(bool refresh);

    // Handlers
    void OnUseCreationProperties();
    // A creation value field was left or stepped.
    void OnCreationValueChanged();
    void OnOK() override;
    void OnHelp() override;

    // A picture file as a texture: null when it is missing or does not load; 8-bit pictures made grey.
    static CPtr<OrvexGDI::CLtBitmap> LoadTexturePicture(const QString& path);
    // Asks for a picture file through the program's file chooser; empty on Cancel.
    static QString ChooseTextureFile(QWidget* parent);

protected:
    CStrokeBrushEditDlgBase(UINT templateId, int categoryLocked, QWidget* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    bool IsCategoryLocked() const { return m_categoryLocked != 0; }
    QComboBox* GetCategoryTree() const;
    void enableCreationFields();

    CPtr<OrvexGDI::CStroke_Brush> m_brush;
    QString m_name;
    int m_helpContext = 157;

private:
    void fillCategoryTree();
    void addChildFolders(const QString& parent, int depth);
    void readCreationFields();
    void showCreationFields();

    QString m_initialCategory;
    int m_categoryLocked = 0;
    QPointer<QComboBox> m_categoryTree;
    QString m_chosenFolder;
    bool m_haveFolders = false;
    QString m_root;
    QStringList m_folders;
    double m_pressureMin = 0.0;
    double m_pressureMax = 100.0;
    double m_widthVariance = 100.0;
    double m_opacityVariance = 100.0;
    int m_useCreation = 0;
    bool m_saveToOwnPack = false;
};

class CStrokeBrushEditDlg : public CStrokeBrushEditDlgBase {
public:
    static constexpr UINT IDD = 2699;
    enum StrokeControlId {
        kPreview = 4428, kHeadLength = 4430, kBodyLength = 3134, kTailLength = 3141, kRepeatMethod = 4431,
        kInformation = 4432, kZoomIn = 4514, kZoomOut = 4515, kBrowse = 4516
    };
    static constexpr int kMethodCount = 11;
    // Zoom steps of the texture preview.
    static constexpr double kZoomStep = 0.5;
    static constexpr double kMaxZoom = 5.0;

    explicit CStrokeBrushEditDlg(int categoryLocked = 0, QWidget* parent = nullptr);
    ~CStrokeBrushEditDlg() override;

    CPtr<OrvexGDI::CStroke_Brush> CreateWorkingBrush() const override;
    void UpdateControls() override;
    void UpdateFromBrush(bool reloadTexture) override;

    // Handlers: a typed length is taken when its field is left.
    void OnHeadTyped();
    void OnTailTyped();
    void OnBodyTyped();
    void OnRepeatMethod();
    void OnZoomIn();
    void OnZoomOut();
    void OnBrowse();
    // The picture becomes the brush's texture (replacing the first); false when it does not load.
    bool LoadTexture(const QString& path);
    // A marker was dragged in the preview: the texts, areas and picture follow.
    void OnMarkersDragged();

    double GetHeadEnd() const { return m_headEnd; }
    double GetTailStart() const { return m_tailStart; }
    int GetRepeatMethod() const;
    double GetZoom() const;
    PanZoomPreviewWnd* GetPreview() const;

protected:
    BOOL OnInitDialog() override;

private:
    // Writes head, body and tail as three repeat areas of the working brush.
    void writeAreas();
    void showLengths();
    void showInformation();
    double textureWidth() const;
    double typedNumber(int id) const;
    void redrawPreview();

    double m_headEnd = 0.0;
    double m_tailStart = 1.0;
    QPointer<PanZoomPreviewWnd> m_preview;
};

// CStrokeBrushTreeEditDlg: "Brush Category", the name of a new brush folder or the new name of one.
class CStrokeBrushTreeEditDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2704;
    static constexpr int kName = 4439;

    explicit CStrokeBrushTreeEditDlg(const QString& name, QWidget* parent = nullptr);
    const QString& GetName() const { return m_name; }
    // Whether name can be a folder of its own: not empty, no separator or character a file name refuses, not
    // "." or "..".
    static bool IsValidFolderName(const QString& name);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    QString m_name;
};
