#pragma once
// OCFileDialog: the file chooser for opening and saving. Filters come as "description|patterns|...||" with
// patterns ';'-separated; a save adds the default extension to a bare name. While the interactive responder is
// installed the chooser is a QFileDialog: the desktop's own where one runs, Qt's widget dialog where the program adds
// widgets of its own (see NeedsOwnQtDialog); otherwise the question goes to the installed responder and nothing is
// chosen. Tests install their own chooser to answer with names.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

class QImage;
class QSize;
class QWidget;

// Open-file-name flags the dialog honours (HIDEREADONLY and ENABLESIZING always hold).
constexpr quint32 OFN_READONLY = 0x1;
constexpr quint32 OFN_OVERWRITEPROMPT = 0x2;
constexpr quint32 OFN_HIDEREADONLY = 0x4;
constexpr quint32 OFN_ALLOWMULTISELECT = 0x200;
constexpr quint32 OFN_PATHMUSTEXIST = 0x800;
constexpr quint32 OFN_FILEMUSTEXIST = 0x1000;
constexpr quint32 OFN_ENABLESIZING = 0x800000;
constexpr quint32 OFN_DONTADDTORECENT = 0x2000000;
// The name form GetResults gives: file-system paths.
constexpr quint32 SIGDN_FILESYSPATH = 0x80058000;

class OCFileDialog {
public:
    enum Kind { KindOpen = 0, KindSave = 1 };
    struct FilterEntry {
        QString description;
        QStringList patterns;
        bool operator==(const FilterEntry&) const = default;
    };
    // Asks the user: puts the chosen paths in with SetResults and returns IDOK, or returns IDCANCEL.
    using Chooser = std::function<int(OCFileDialog&)>;

    // Create: kind 0 opens, 1 saves; defaultExt with or without its dot; filter as AddFormattedFilterString.
    OCFileDialog(int kind, const QString& defaultExt = QString(), const QString& defaultFile = QString(),
                 quint32 flags = 0, const QString& filter = QString(), QWidget* parent = nullptr);
    virtual ~OCFileDialog();
    OCFileDialog(const OCFileDialog&) = delete;
    OCFileDialog& operator=(const OCFileDialog&) = delete;

    // Filters; the selected one is 1-based (0: none chosen, the first is shown).
    void AddFilter(const QString& description, const QString& patterns);
    void AddFormattedFilterString(const QString& filter);
    void AddAllTypesFilter();
    void SetSelectedFilter(int index);
    int GetSelectedFilter() const { return m_selectedFilter; }
    int GetFilterCount() const { return static_cast<int>(m_filters.size()); }
    const std::vector<FilterEntry>& GetFilters() const { return m_filters; }
    // The first extension of the selected filter ("mivo"), empty for wildcards.
    QString GetSelectedFilterExtension() const;

    // Setup
    int GetKind() const { return m_kind; }
    quint32 GetFlags() const { return m_flags; }
    QString GetDefaultExt() const { return m_defaultExt; }
    // with or without its dot
    void SetDefaultExtension(const QString& ext);
    void SetDefaultFile(const QString& name) { m_defaultFile = name; }
    QString GetDefaultFile() const { return m_defaultFile; }
    void SetTitle(const QString& title) { m_title = title; }
    QString GetTitle() const { return m_title; }
    void SetFolder(const QString& folder) { m_folder = folder; }
    QString GetFolder() const { return m_folder; }
    QWidget* GetParent() const { return m_parent; }

    // A picture of the file the user points at, beside the list of an open dialog: asked a moment after the
    // choice settles; a null image shows an empty pane. The dialog then is Qt's own, not the desktop's.
    using PreviewProvider = std::function<QImage(const QString& path)>;
    void SetPreviewProvider(PreviewProvider provider) { m_preview = std::move(provider); }
    const PreviewProvider& GetPreviewProvider() const { return m_preview; }
    // How long the choice must stay before the picture is asked for.
    static constexpr int kPreviewDelayMs = 500;
    // What the preview shows for a file that gives no picture: white, crossed corner to corner in black; a null
    // image for an empty size.
    static QImage MakeNoPreviewPicture(const QSize& size);

    // A check box under the list (the dialog is then Qt's own); its state is the dialog's and survives the run.
    void SetCheckBox(const QString& text, bool enabled);
    QString GetCheckBoxText() const { return m_checkText; }
    bool IsCheckBoxEnabled() const { return m_checkEnabled; }
    bool GetCheckBoxState() const { return m_checked; }
    void SetCheckBoxState(bool checked) { m_checked = checked; }

    // Run: IDOK with at least one path, else IDCANCEL.
    virtual int DoModal();
    // While the dialog runs (choosers and the Qt dialog): the user chose filter index (1-based). GetFolder is
    // then the folder shown, which OnTypeChange may move.
    void ChangeType(int index);
    // The first chosen path, empty before a confirmed DoModal.
    QString GetPathName() const { return m_results.value(0); }
    // All chosen paths; false when there are none.
    bool GetResults(QStringList& paths, quint32 nameForm = SIGDN_FILESYSPATH) const;
    // For choosers: the chosen paths (a save's bare name gets the default extension), the folder they lie in
    // and the filter that was selected (0 keeps it).
    void SetResults(const QStringList& paths, int selectedFilter = 0);

    // The folder and filter of the last confirmed use, kept in the user's settings under section and key.
    bool RestoreUserState(const QString& section, const QString& key);
    void SaveUserState(const QString& section, const QString& key) const;

    // Installs the chooser every dialog uses (empty: the Qt dialog) and gives back the previous one.
    static Chooser SetChooser(Chooser chooser);

    // Pure parts
    // "d|p;q|d2|p2||" into entries; parsing stops at an empty description or a missing pattern.
    static std::vector<FilterEntry> ParseFilterString(const QString& filter);
    // path with ".ext" added when its file name has no extension; ext may carry its dot, empty adds nothing.
    static QString AddDefaultExtension(const QString& path, const QString& ext);
    // The entry as a Qt name filter: "Description (*.a *.b)"; "*.*" matches every file.
    static QString ToQtNameFilter(const FilterEntry& entry);
    // Whether a chooser must be Qt's own widget dialog rather than the desktop's: when it holds widgets of ours (a
    // preview pane, a check box), which the desktop's dialog cannot, and on the offscreen platform, where the
    // dialog is answered through its widgets. Elsewhere Qt shows the desktop's dialog where its platform theme has
    // one (a portal, KDE's or GTK's) and its own otherwise. Folder choosers follow the same rule.
    static bool NeedsOwnQtDialog(bool holdsOwnWidgets, const QString& platformName);

    // A pane of the dialog's own beside the list of an open dialog, in place of the provider's picture (the
    // dialog is then Qt's own, which owns the pane while it shows); null for none.
    virtual QWidget* CreatePreviewPane(QWidget* parent);
    // While the dialog runs: the file the user points at changed (empty: none).
    virtual void OnFileNameChange(const QString& path);
    // The dialog is closing, with OK or Cancel, and its pane with it.
    virtual void OnPreviewClosing() {}

protected:
    // The user chose another file type while the dialog runs; the default does nothing.
    virtual void OnTypeChange() {}

private:
    int m_kind;
    QString m_defaultExt;   // without its dot
    QString m_defaultFile;
    quint32 m_flags;
    QWidget* m_parent;
    QString m_title;
    QString m_folder;
    std::vector<FilterEntry> m_filters;
    int m_selectedFilter = 0;
    QStringList m_results;
    PreviewProvider m_preview;
    QString m_checkText;
    bool m_checkEnabled = false;
    bool m_checked = false;
};
