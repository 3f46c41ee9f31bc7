#pragma once
// CKFileDialog: the program's file chooser for pictures and exports: an initial folder, a title, a filter list in
// the "description|patterns|...||" form, and the chosen path with the selected type's extension added when the
// name has none. The subclasses remember their folders and types in the user's settings.
#include "platform/ui/OCFileDialog.h"

#include <QUuid>

class CKFileDialog : public OCFileDialog {
public:
    CKFileDialog(int kind, quint32 flags, QWidget* parent = nullptr);

    // Setup
    // The folder the chooser opens in; empty for none.
    void SetInitialDir(const QString& folder);
    // The folder, then the filter list (when given) and the selected entry (0: the first).
    void SetInitialDirAndFilter(const QString& folder, const QString& filter, int index);
    // The name the chooser starts with (at most 259 characters).
    void SetFileName(const QString& name);
    // Selects the first entry whose patterns read exactly pattern, ignoring case; nothing changes without one.
    void SelectFilterByPattern(const QString& pattern);

    // The chosen path with the extension of the selected entry's first pattern added when the name has none
    // (and does not end in a dot); unchanged without a selected entry.
    QString GetPathNameWithFilterExt() const;

    // Helpers without a dialog
    // The extension of an entry's pattern n: the text after its first '.' ("*.jpg;*.jpeg", 0: "jpg"); empty
    // for an entry or pattern that is not there.
    static QString GetFilterExtension(const std::vector<FilterEntry>& filters, int entry, int n);
    // The entry's type as the type-change handlers compare it: from the last '.' of its patterns, cut at the
    // first character that is neither '.' nor a letter or digit ("*.dwg;*.dxf": ".dxf"; "*.*": ".").
    static QString GetTypeExtension(const std::vector<FilterEntry>& filters, int entry);
    // path with ext added when it has a name without extension that does not end in '.'.
    static QString AddFilterExtension(const QString& path, const QString& ext);
};

// The export chooser: kind 2 saves a gallery picture as JPEG, kind 3 exports in one given format (a null format:
// the one used last, "Import/Export"/"LastGraphicExportGuid"). Both open in "Directories"/"GraphicExportDir".
class CExportDlg : public CKFileDialog {
public:
    static constexpr int kGalleryBitmap = 2;
    static constexpr int kExport = 3;

    CExportDlg(QWidget* parent, int kind, const QUuid& format, const QString& defaultName);

    int GetDialogKind() const { return m_dialogKind; }
    QUuid GetFormat() const { return m_format; }

private:
    int m_dialogKind;
    QUuid m_format;
};
