#pragma once
// FontMapperDlg: "Substitute Missing Fonts". For each face the map holds it edits the ordered installed faces
// that stand in for it, picked from the available fonts in the chosen weight and slant, and exports or imports
// the map as a font-map file. It works on the caller's map in place: the caller keeps the edits or drops the
// copy it passed, depending on OK.
#include "platform/ui/OUIResizeDlg.h"
#include "platform/win/LogFont.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <vector>

struct OCFaceMatch;
class OCFontMap;
class OCMappedFont;
class OCMappedFonts;
class QComboBox;
class QLabel;
class QListWidget;

class FontMapperDlg : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 2713;
    static constexpr int kMissing = 4486;
    static constexpr int kSubstitutes = 4487;
    static constexpr int kAvailable = 4479;
    static constexpr int kBold = 4480;
    static constexpr int kItalic = 4481;
    static constexpr int kPreviewPlace = 4488;
    static constexpr int kPreview = 4489;
    static constexpr int kAdd = 4474;
    static constexpr int kDelete = 3037;
    static constexpr int kMoveUp = 4475;
    static constexpr int kMoveDown = 4476;
    static constexpr int kDefault = 4477;
    static constexpr int kImport = 4482;
    static constexpr int kExport = 4483;

    FontMapperDlg(QWidget* parent, OCFontMap& map);
    ~FontMapperDlg() override;

    // The full face name ("Arial Bold") of the entry to select first.
    void SetInitialFont(const QString& name) { m_initialFont = name; }

    // The font-map file: a compression archive holding the map. Loading fails for a missing or empty file and
    // for one that is not a font map, leaving the map as it was.
    static bool SaveFontMapFile(const QString& path, const OCFontMap& map);
    static bool LoadFontMapFile(const QString& path, OCFontMap& map);

    // The handlers, public so that tests press the buttons as the person would.
    void OnMissingFontSelChange();
    void OnSubstituteSelChange();
    void OnAvailableSelChange();
    void OnAdd();
    void OnDelete();
    void OnMoveUp() { moveBy(-1); }
    void OnMoveDown() { moveBy(1); }
    void OnDefault();
    void OnBold();
    void OnItalic();
    void OnImport();
    void OnExport();

    // The available font chosen, in the chosen weight and slant; all zero when none is.
    LOGFONTW GetSelectedAvailableFont() const;
    // The entry the combo shows; null without one.
    OCMappedFonts* GetSelectedEntry() const;
    // The text a face is listed under: its full face, "? " in front when it is missing.
    static QString ListedName(const OCMappedFont& font);

protected:
    BOOL OnInitDialog() override;

private:
    void setUpResizing();
    void selectInitialFont();
    void fillMissingFonts();
    void fillSubstitutes();
    void fillAvailableFonts();
    void addAvailableFont(const QString& face, int weight, bool italic);
    void updateButtons();
    void previewLogFont(const LOGFONTW& font);
    void previewSelectedSubstitute();
    void setStyleFrom(const LOGFONTW& font);
    void moveBy(int step);
    void connectControls();
    QString chooseFontMapFile(int kind) const;
    QComboBox* missingCombo() const;
    QListWidget* substituteList() const;
    QListWidget* availableList() const;

    OCFontMap& m_map;
    QString m_initialFont;
    bool m_bold = false;
    bool m_italic = false;
    QLabel* m_preview = nullptr;
    // The installed faces, read once: the available list is refilled at every style or substitute change.
    std::vector<OCFaceMatch> m_installed;
};
