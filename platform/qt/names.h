#pragma once
// The naming rules live beside the model (platform/forms/names.h); the backend uses them by these
// names.
#include "platform/forms/names.h"

namespace qtui {

using forms::AccessibleName;
using forms::NameText;

}  // namespace qtui
