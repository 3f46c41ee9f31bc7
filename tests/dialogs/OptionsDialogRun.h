#pragma once
// Runs the Options dialog of a project's view with a function standing in for the user, and finds the controls
// of its pages.
#include "dialogs/OptionsManager.h"
#include "support/ProjectViewFixture.h"

#include <functional>

namespace options_test {

// Runs the Options dialog of the view at page with act standing in for the user; the dialog's result.
inline int RunOptions(projectview_test::ProjectView& project, UINT page, const std::function<void(OptionsManager&)>& act)
{
    CDialog::ModalHook previous = CDialog::SetModalHook([&act](CDialog& dialog) {
        act(dynamic_cast<OptionsManager&>(dialog));
    });
    OptionsManager options(project.view.get(), nullptr, page);
    const int result = options.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

template <class Widget>
Widget* PageControl(OptionsManager& options, UINT page, int id)
{
    OptionsManagerPage* found = options.FindPage(page);
    return found ? qobject_cast<Widget*>(found->GetDlgItem(id)) : nullptr;
}

} // namespace options_test
