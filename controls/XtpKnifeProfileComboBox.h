#pragma once
// XtpKnifeProfileComboBox: the context-bar list of scissor profiles (command 33469): "Straight" first, then the
// name of every profile the scissor library offers, in its order; the first entry is selected once the list is
// filled. XtpRoughenProfileComboBox (command 50129) is the same list for the roughen tool, which starts with
// "Random" in place of "Straight".
#include "platform/ui/XTPControlComboBox.h"

#include <QString>

#include <functional>
#include <vector>

class XtpKnifeProfileComboBox : public CXTPControlComboBox {
public:
    XtpKnifeProfileComboBox();

    // Where the profile names come from (the scissor profiles unless another source is set); without a source
    // there are none. An empty name stands for a profile the library could not give: it is left out.
    using ProfileSource = std::function<std::vector<QString>()>;
    // The names of the geometry library's scissor profiles, in their order.
    static std::vector<QString> ScissorProfileNames();
    static void SetProfileSource(ProfileSource source);
    // Makes the bar control factory build both classes under their names.
    static void RegisterClasses();

    // The row's initialisation, then the list filled afresh.
    void Init(const RECT& rect, const int* params) override;
    // Empties the list, adds the first entry and the profiles, and selects the first entry.
    void Fill();

protected:
    // The entry before the profiles.
    virtual QString GetFirstEntry() const;
};

class XtpRoughenProfileComboBox : public XtpKnifeProfileComboBox {
public:
    XtpRoughenProfileComboBox();

protected:
    QString GetFirstEntry() const override;
};
