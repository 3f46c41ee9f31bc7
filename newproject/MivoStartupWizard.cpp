/*
 * Puts the product's buttons on the start-up screen and turns each click into either a finished
 * choice or a document opened beside the screen. The handlers that start a project run a modal
 * dialog; once it is accepted they fill the wizard's public members and call finish(), which
 * records the choice code and closes the screen with IDOK. The members must therefore be set
 * before finish(). A dismissed dialog just returns, so the user can pick another way. The
 * tutorials and guide handlers never call finish().
 */
#include "newproject/MivoStartupWizard.h"

#include "controls/DesktopOpen.h"
#include "dialogs/WebGoLink.h"
#include "document/DrawingScale.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/MakeAndDoDialog.h"
#include "newproject/MivoPageSetupDialog.h"
#include "newproject/TemplateDialog.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/OUITextButton.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>

namespace {

// The name finds the placeholder the button is made from, the id selects the click handler, and
// top is the y position; x is kButtonLeft for every row.
struct WizardButtonPlace {
    const char* name;
    int id;
    int top;
};
// In the order they are made: the project buttons 34 pixels apart, then the help buttons.
constexpr WizardButtonPlace kWizardButtonPlaces[] = {
    {"chooseTemplate", MivoStartupWizard::kChooseTemplateId, 219},
    {"blankProject", MivoStartupWizard::kBlankProjectId, 253},
    {"makeAndDo", MivoStartupWizard::kMakeAndDoId, 287},
    {"videoTutorials", MivoStartupWizard::kVideoTutorialsId, 357},
    {"userGuide", MivoStartupWizard::kUserGuideId, 391},
};

// The buttons stand left of the recent projects' list; a text longer than that room (a translation can be) is
// set smaller until it fits, so that it never runs under the list.
constexpr int kButtonGap = 8;
// Shrinking stops here even if the text is still too wide.
constexpr int kSmallestButtonPoints = 7;

// Room is what remains between the button's left edge and the gap before the list: with a list
// starting at x = 300 and a button at 46, it is 300 - 8 - 46 = 246. A font sized in pixels reports
// a point size of -1, so the loop leaves it alone.
void FitButtonLeftOfList(OUITextButton& button, const QPoint& at)
{
    const int room = StartupWizard::kRecentListPos.x() - kButtonGap - at.x();
    button.MoveAutoFit(at);
    QFont font = button.font();
    while (button.width() > room && font.pointSize() > kSmallestButtonPoints) {
        font.setPointSize(font.pointSize() - 1);
        button.setFont(font);
        // The loop tests the button's width, so the fit is redone for the smaller font before the
        // next test.
        button.MoveAutoFit(at);
    }
}

// One chooser is shared by all wizards and stays until replaced. An empty one means the template
// dialog is used.
MivoStartupWizard::TemplateChooser& WizardTemplateChooser()
{
    static MivoStartupWizard::TemplateChooser chooser;
    return chooser;
}

} // namespace

MivoStartupWizard::MivoStartupWizard(QWidget* parent) : StartupWizard(parent) {}

// Defined here because the header only forward-declares the model, print info and scale, and
// unique_ptr needs their full types to delete them.
MivoStartupWizard::~MivoStartupWizard() = default;

void MivoStartupWizard::SetTemplateChooser(TemplateChooser chooser)
{
    WizardTemplateChooser() = std::move(chooser);
}

// Null when the placeholder was not found at start-up or the button has since been destroyed, so
// callers must test the result.
OUITextButton* MivoStartupWizard::GetButton(int id) const
{
    for (const QPointer<OUITextButton>& button : m_buttons) {
        if (button && ::GetDlgCtrlID(button.data()) == id)
            return button;
    }
    return nullptr;
}

BOOL MivoStartupWizard::OnInitDialog()
{
    StartupWizard::OnInitDialog();
    QWidget* window = GetDialogWindow();
    for (const WizardButtonPlace& place : kWizardButtonPlaces) {
        auto* button = new OUITextButton;
        if (!button->CreateFromPlaceholder(window, QString::fromLatin1(place.name))) {
            // A missing placeholder costs only its own button; the others are still made.
            delete button;
            continue;
        }
        FitButtonLeftOfList(*button, QPoint(kButtonLeft, place.top));
        button->show();
        m_buttons.emplace_back(button);
        const int id = place.id;
        QObject::connect(button, &QAbstractButton::clicked, button, [this, id] {
            switch (id) {
            case kChooseTemplateId:
                OnChooseTemplate();
                break;
            case kBlankProjectId:
                OnBlankProject();
                break;
            case kMakeAndDoId:
                OnMakeAndDo();
                break;
            case kVideoTutorialsId:
                OnVideoTutorials();
                break;
            // Takes kUserGuideId and also any id without a case of its own, so a new row in the
            // table needs a case here.
            default:
                OnUserGuide();
                break;
            }
        });
    }
    if (OUITextButton* guide = GetButton(kUserGuideId))
        guide->setEnabled(!UserGuideFile().isEmpty());
    return TRUE;
}

// Clears only the three owned objects; the key, page type and path keep their values.
void MivoStartupWizard::dropResults()
{
    resultModel.reset();
    resultPrintInfo.reset();
    resultScale.reset();
}

// Every choice ends in IDOK, so only the code tells them apart. A blank project is 0, which must
// not be read as "nothing chosen".
void MivoStartupWizard::finish(int choice)
{
    resultCode = choice;
    EndDialog(IDOK);
}

void MivoStartupWizard::OnChooseTemplate()
{
    if (const TemplateChooser& chooser = WizardTemplateChooser()) {
        if (chooser(*this))
            finish(kChoiceTemplate);
        // Returns after a refusal too: with a chooser set, the template dialog never appears.
        return;
    }
    CTemplateDialog dialog(GetDialogWindow());
    // Accepting without a template key counts as no choice, and the screen stays open.
    if (dialog.DoModal() != IDOK || dialog.GetTemplateKey().isEmpty())
        return;
    dropResults();
    templateKey = dialog.GetTemplateKey();
    resultModel = dialog.TakePageModel();
    resultPrintInfo = dialog.TakePrintInfo();
    resultScale = dialog.TakeDrawingScale();
    finish(kChoiceTemplate);
}

void MivoStartupWizard::OnBlankProject()
{
    MivoPageSetupDialog dialog(GetDialogWindow());
    if (dialog.DoModal() != IDOK)
        return;
    dropResults();
    resultModel = dialog.TakeDocModel();
    resultPrintInfo = dialog.TakePrintInfo();
    resultScale = dialog.TakeDrawingScale();
    pageType = dialog.GetPageType();
    projectPath = dialog.GetTemplatePath();
    finish(kChoiceBlankProject);
}

void MivoStartupWizard::OnMakeAndDo()
{
    CMakeAndDoDialog dialog(GetDialogWindow());
    if (dialog.DoModal() != IDOK || dialog.GetProjectPath().isEmpty())
        return;
    projectPath = dialog.GetProjectPath();
    finish(kChoiceMakeAndDo);
}

void MivoStartupWizard::OnVideoTutorials()
{
    OpenWebGoLink(QStringLiteral("video-tutorials"));
}

// Both paths are made canonical before they are compared, so ".." and links are resolved first.
// With the installation in /opt/app, "docs/guide.pdf" passes, while "../other/guide.pdf" becomes
// /opt/other/guide.pdf and gives an empty result. The added slash keeps a neighbour such as
// /opt/app2 from matching. A file that does not exist has an empty canonical path and is refused
// as well.
QString MivoStartupWizard::UserGuideFile()
{
    QString value;
    if (const OCRegistry* install = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kInstallValues))
        install->Get(QStringLiteral("Misc"), QStringLiteral("UserGuide"), value);
    if (value.isEmpty())
        return {};
    const QString installFolder = QFileInfo(OCAppRegistry::Instance()->GetInstallFolder()).canonicalFilePath();
    const QFileInfo guide(QDir(installFolder).filePath(value));
    const QString path = guide.canonicalFilePath();
    const QString suffix = guide.suffix().toLower();
    // A settings value is only a name of a document the installation brought: nothing is ever run from it.
    if (installFolder.isEmpty() || path.isEmpty() || !guide.isFile() ||
        !path.startsWith(installFolder + QLatin1Char('/')) ||
        (suffix != QLatin1String("pdf") && suffix != QLatin1String("html")))
        return {};
    return path;
}

void MivoStartupWizard::OnUserGuide()
{
    // Looked up again on each click, as the file may have gone since the button was enabled.
    const QString guide = UserGuideFile();
    if (!guide.isEmpty())
        OpenOnDesktop(guide);
}
