#pragma once
// CResourceManagerDialog: a read-only list of the project's resources (the pictures and other files it uses)
// with their size, file format and path. It changes nothing.
#include "platform/ui/OUIResizeDlg.h"
#include "platform/win/WinTypes.h"

#include <QString>

class CResourceManager;
namespace OrvexGDI {
class DocResource;
}

class CResourceManagerDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7097;
    static constexpr int kList = 4990;
    enum Column { NameColumn = 0, BytesColumn, FormatColumn, PathColumn };

    // resources: the project's table; null shows an empty list.
    explicit CResourceManagerDialog(const CResourceManager* resources, QWidget* parent = nullptr);

    // A size as the list shows it: bytes up to 1023, whole KB below 1 MB, MB with two decimals above.
    static QString FormatSize(qint64 bytes);
    // The row of a resource: name, size, format and path.
    static QString RowText(const OrvexGDI::DocResource& resource, int column);

protected:
    BOOL OnInitDialog() override;

private:
    void fill();

    const CResourceManager* m_resources;
};
