// A new ingredient entered in the wizard as a user does, up to its last step (the protein).
#pragma once

#include <string>

#include "platform/testing/user.h"
#include "recipe/ingredients/frmIngrediant.h"

namespace benchdata {

inline void EnterIngredient(recipe::frmIngrediant& w, const std::string& name) {
    drive::TypeText(w.txtName, name);
    drive::Click(w.cmdNext);
    drive::Click(w.optUnits[4]);
    drive::Click(w.cmdNext);
    drive::ScrollTo(w.vsOnes, 1);
    drive::Click(w.cmdNext);
    drive::Click(w.opt2ndM[11]);
    drive::Click(w.cmdNext);
    drive::TypeText(w.txtCal, "100");
    drive::Click(w.cmdNext);
    drive::TypeText(w.txtFat, "9");
    drive::TypeText(w.txtSatFat, "0");
    drive::Click(w.cmdNext);
    drive::TypeText(w.txtChol, "0");
    drive::Click(w.cmdNext);
    drive::TypeText(w.txtSodium, "0");
    drive::Click(w.cmdNext);
    drive::TypeText(w.txtTotalCarbs, "20");
    drive::TypeText(w.txtFiber, "0");
    drive::Click(w.cmdNext);
    drive::TypeText(w.txtProtein, "3");
}

}  // namespace benchdata
