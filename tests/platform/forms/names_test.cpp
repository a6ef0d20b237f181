// What a screen reader calls each control, read without any desktop: the rules the Qt backend
// gives the widgets.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/names.h"

namespace {

using namespace forms;

class Profile : public Form {
public:
    Profile() : Form("frmProfile") {
        Caption("Your Profile");
        lblAge.Caption("&Age:").Move(120, 120, 900, 255);
        HScroll1.Move(1080, 120, 3000, 255);
        lblServer.Caption("Mail Server ( Your SMTP Mail Server's Name )").Move(120, 600, 4000, 255);
        txtServer.Move(120, 900, 3000, 315);
        lblCalories.Caption("Calories").Move(120, 1500, 900, 255);
        lblKcal.Caption("1064").BorderStyle(vbFixedSingle).Move(1080, 1500, 600, 255);
        lblUnit.Caption("kcal").Move(1740, 1500, 420, 255);
        Text1.Move(2220, 1470, 1200, 315);
        lblFrom.Caption("From").Move(120, 2100, 600, 255);
        cmdMore.Caption(">>").Move(780, 2070, 400, 315);
        cmdAlone.Caption("...").Move(5000, 2070, 400, 315);
        Frame1.Caption("Weight").Move(120, 2700, 3000, 1000);
        VScroll1.Move(120, 240, 255, 600);
        lblValue.Caption("18").Move(4000, 2700, 600, 255);
        Text2.Move(4000, 3000, 600, 315);
        cmdSave.Caption("Save && &Close").Move(120, 4000, 1500, 400);
        cmdPrint.ToolTipText("Print the day ").Move(1800, 4000, 600, 400);
        cmdGiven.Caption("OK").AccessibleName("Okay, keep the profile").Move(2600, 4000, 600, 400);
        lblBlank.Caption("").Move(3300, 2900, 600, 255);
        List1.Move(5000, 4000, 1200, 1000);
    }

    Label lblAge{*this, "lblAge"};
    HScrollBar HScroll1{*this, "HScroll1"};
    Label lblServer{*this, "lblServer"};
    TextBox txtServer{*this, "txtServer"};
    Label lblCalories{*this, "lblCalories"};
    Label lblKcal{*this, "lblKcal"};
    Label lblUnit{*this, "lblUnit"};
    TextBox Text1{*this, "Text1"};
    Label lblFrom{*this, "lblFrom"};
    CommandButton cmdMore{*this, "cmdMore"};
    CommandButton cmdAlone{*this, "cmdAlone"};
    Frame Frame1{*this, "Frame1"};
    VScrollBar VScroll1{Frame1, "VScroll1"};
    Label lblValue{*this, "lblValue"};
    TextBox Text2{*this, "Text2"};
    CommandButton cmdSave{*this, "cmdSave"};
    CommandButton cmdPrint{*this, "cmdPrint"};
    CommandButton cmdGiven{*this, "cmdGiven"};
    Label lblBlank{Frame1, "lblBlank"};
    ListBox List1{*this, "List1"};
};

TEST(Names, AControlIsCalledWhatAReaderHears) {
    Profile f;
    struct Row {
        const Control* control;
        const char* name;
    };
    const Row rows[] = {
        {&f.HScroll1, "Age"},                    // the label on its left, without "&" and ":"
        {&f.txtServer, "Mail Server"},           // the label above, without its remark in brackets
        {&f.Text1, "Calories"},                  // the leftmost caption of the row before it
        {&f.cmdMore, "From"},                    // signs only: the label beside says more
        {&f.cmdAlone, "..."},                    // unless there is none
        {&f.VScroll1, "Weight"},                 // its frame's caption
        {&f.Text2, "Your Profile"},              // a label with no words shows a value: the window's caption
        {&f.cmdSave, "Save & Close"},            // its caption; "&&" is an ampersand
        {&f.cmdPrint, "Print the day"},          // no caption: its tip
        {&f.cmdGiven, "Okay, keep the profile"}, // the name the window gives it
        {&f.lblAge, "Age"},                      // a label by its own caption
        {&f.lblBlank, ""},                       // a blank one is no part of its frame's title
        {&f.List1, "Your Profile"},
    };
    for (const Row& r : rows) EXPECT_EQ(AccessibleName(*r.control), r.name) << r.control->Name();

    f.Caption("");
    App().Title("Vantorel 5.0");
    EXPECT_EQ(AccessibleName(f.List1), "Vantorel 5.0") << "a window without a caption: the program's title";
    App().Title("");
}

}  // namespace
