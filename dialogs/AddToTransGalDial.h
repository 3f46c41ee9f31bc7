#pragma once
// CAddToTransGalDial: names a transparency about to join the transparency gallery. It proposes the kind's name
// and the first number the gallery does not hold yet ("Linear 3" after "Linear 1" and "Linear 2"), shows the
// transparency, and refuses a name the gallery already has. The caller adds GetTransparency under GetName.
#include "platform/ui/Dialog.h"

#include <QPointer>
#include <QString>

#include <memory>

class CFillPreviewWnd;
class CFillTableBase;
namespace OrvexGDI {
class CFill;
}

class CAddToTransGalDial : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2648;
    static constexpr int kNameId = 4135;
    static constexpr int kPreviewId = 4134;

    // Copies transparency; names are checked against gallery (the default transparencies when null).
    CAddToTransGalDial(const OrvexGDI::CFill& transparency, QWidget* parent, CFillTableBase* gallery = nullptr);
    ~CAddToTransGalDial() override;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const OrvexGDI::CFill& GetTransparency() const { return *m_transparency; }

    // The kind's name ("Linear", "Plasma", ...); empty (a failed check) for a kind the gallery does not name.
    static QString KindName(const OrvexGDI::CFill& transparency);

    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    QString suggestName() const;

    std::unique_ptr<OrvexGDI::CFill> m_transparency;
    CFillTableBase* m_gallery;
    QPointer<CFillPreviewWnd> m_preview;
    QString m_name;
};
