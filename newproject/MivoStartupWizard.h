#pragma once
// MivoStartupWizard: the product's start-up screen. Beside the recent projects and the learning zone it offers
// the ways to start a project: from a template, a blank project of a page type (the Page Setup chooser) or a
// Make & Do project, each of which closes the screen with a choice code and what the application needs to make
// the project; and the video tutorials and the user guide, which leave the screen open.
#include "dialogs/StartupWizard.h"
#include "document/PageTypeLoader.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CDrawingScale;
class CVnDocModel;
class CVnDocPrintInfo;
class OUITextButton;

class MivoStartupWizard : public StartupWizard {
public:
    // The choice codes (besides the base's 1, kept after Cancel).
    static constexpr int kChoiceBlankProject = 0;
    static constexpr int kChoiceTemplate = 4;
    static constexpr int kChoiceMakeAndDo = 5;
    // The buttons' ids and their places.
    static constexpr int kChooseTemplateId = 3;
    static constexpr int kBlankProjectId = 5017;
    static constexpr int kMakeAndDoId = 5018;
    static constexpr int kVideoTutorialsId = 5019;
    static constexpr int kUserGuideId = 5020;
    static constexpr int kButtonLeft = 46;

    explicit MivoStartupWizard(QWidget* parent = nullptr);
    ~MivoStartupWizard() override;

    // What the application reads after IDOK, and takes over.
    QString templateKey;
    std::unique_ptr<CVnDocModel> resultModel;
    std::unique_ptr<CVnDocPrintInfo> resultPrintInfo;
    std::unique_ptr<CDrawingScale> resultScale;
    PageTypePtr pageType;
    QString projectPath;

    // A template chooser in place of the template dialog (for scripted runs): it fills the wizard's key and
    // settings and says whether the user accepted.
    using TemplateChooser = std::function<bool(MivoStartupWizard& wizard)>;
    static void SetTemplateChooser(TemplateChooser chooser);

    // The buttons.
    void OnChooseTemplate();
    void OnBlankProject();
    void OnMakeAndDo();
    void OnVideoTutorials();
    void OnUserGuide();

    // The user guide's file when it may be opened: a .pdf or .html file inside the installation's folder.
    static QString UserGuideFile();

    OUITextButton* GetButton(int id) const;

protected:
    BOOL OnInitDialog() override;

private:
    void dropResults();
    void finish(int choice);

    std::vector<QPointer<OUITextButton>> m_buttons;
};
