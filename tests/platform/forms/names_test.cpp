// What a screen reader calls each control, read without any desktop: the rules the Qt backend
// gives the widgets.
#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "platform/forms/names.h"

namespace {

using namespace forms;

class Profile : public Form {
public:
    Profile() : Form("frmProfile") {
        Caption("Your Profile");
        lblServer.Caption("Mail Server ( Your SMTP Mail Server's Name )").Move(120, 120, 4000, 255);
        txtServer.Move(120, 420, 3000, 315);
        lblFrom.Caption("&From:").Move(120, 1020, 600, 255);
        cmdMore.Caption(">>").Move(780, 990, 400, 315);
        cmdAlone.Caption("...").Move(5000, 990, 400, 315);
        Frame1.Caption("Weight").Move(120, 1620, 3000, 1000);
        VScroll1.Move(120, 240, 255, 600);
        lblValue.Caption("18").Move(4000, 1620, 600, 255);
        Text2.Move(4000, 1920, 600, 315);
        cmdGiven.Caption("OK").AccessibleName("Okay, keep the profile").Move(2600, 3000, 600, 400);
    }

    Label lblServer{*this, "lblServer"};
    TextBox txtServer{*this, "txtServer"};
    Label lblFrom{*this, "lblFrom"};
    CommandButton cmdMore{*this, "cmdMore"};
    CommandButton cmdAlone{*this, "cmdAlone"};
    Frame Frame1{*this, "Frame1"};
    VScrollBar VScroll1{Frame1, "VScroll1"};
    Label lblBlank{Frame1, "lblBlank"};
    Label lblValue{*this, "lblValue"};
    TextBox Text2{*this, "Text2"};
    CommandButton cmdGiven{*this, "cmdGiven"};
};

TEST(Names, AControlIsCalledWhatAReaderHears) {
    Profile f;
    const struct {
        const Control* control;
        const char* name;
    } rows[] = {
        {&f.txtServer, "Mail Server"},           // the label above, without its remark in brackets
        {&f.cmdMore, "From"},                    // signs only: the label beside says more
        {&f.cmdAlone, "..."},                    // unless there is none
        {&f.VScroll1, "Weight"},                 // its frame's caption
        {&f.lblBlank, ""},                       // a blank label is no part of its frame's title
        {&f.Text2, "Your Profile"},              // "18" shows a value: the window's caption
        {&f.cmdGiven, "Okay, keep the profile"}, // the name the window gives it
    };
    for (const auto& r : rows) EXPECT_EQ(AccessibleName(*r.control), r.name) << r.control->Name();
    f.Caption("");
    App().Title("Vantorel 5.0");
    EXPECT_EQ(AccessibleName(f.Text2), "Vantorel 5.0") << "no caption: the program's title";
    App().Title("");
}

}  // namespace
