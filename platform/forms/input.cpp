/*
 * Turns each piece of user input that a backend reports into property setters and event firings on
 * the forms objects. Control-level calls first check `Usable`, and form-level calls check
 * `Form::Enabled`. Key calls let handlers change the key and stop the chain by setting it to 0.
 * `KeyDown` gives Enter and Escape to the Default or Cancel button before any handler runs.
 * `OptionKey` and `EndSession` rely on shared state, `detail::State().focusHeld` and
 * `detail::EventScope`, for as long as the events they start are running.
 */
#include "platform/forms/input.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/forms/bars.h"
#include "platform/forms/controls.h"
#include "platform/forms/detail.h"
#include "platform/forms/list.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture.h"

namespace forms {

// `Edit` sets a text box's text and caret together through this struct, by calling
// `SetTextKeepCaret`.
struct TextEditing {
    static void Set(TextBox& box, std::string text, long caret) { box.SetTextKeepCaret(std::move(text), caret); }
};

namespace input {

namespace {

// Visible and enabled with its containers, on an enabled form.
bool Usable(const Control& c) {
    // The walk starts at the control itself, so its own flags count too, and goes through every
    // `Container` up to the top. A hidden frame two levels up therefore blocks the control as
    // surely as its own `Visible` does.
    if (!c.Parent().Enabled()) return false;
    for (const Control* p = &c; p; p = p->Container())
        if (!p->Visible() || !p->Enabled()) return false;
    return true;
}

void SetListIndex(ListControl& list, int index) {
    // `Kind` picks the static_cast, so anything that is not a combo box is treated as a `ListBox`.
    if (list.Kind() == ControlKind::ComboBox) static_cast<ComboBox&>(list).ListIndex(index);
    else static_cast<ListBox&>(list).ListIndex(index);
}

void SetScrollValue(ScrollBar& bar, Integer value) {
    // `std::clamp` needs `Low()` not above `High()`. With Low 0 and High 100, a value of 150
    // becomes 100.
    value = std::clamp(value, bar.Low(), bar.High());
    if (bar.Kind() == ControlKind::HScrollBar) static_cast<HScrollBar&>(bar).Value(value);
    else static_cast<VScrollBar&>(bar).Value(value);
}

}  // namespace

void Click(Control& control) {
    // Menus skip `Usable` and are judged by `ChooseMenu`'s `Available` and separator test instead.
    if (control.Kind() == ControlKind::Menu) {
        ChooseMenu(static_cast<Menu&>(control));
        return;
    }
    if (!Usable(control)) return;
    switch (control.Kind()) {
    // The check box and option button cases only call the `Value` setter; `detail::Fire` runs only
    // in the default case.
    case ControlKind::CheckBox: {
        auto& box = static_cast<CheckBox&>(control);
        box.Value(box.Value() == vbChecked ? vbUnchecked : vbChecked);
        break;
    }
    case ControlKind::OptionButton:
        static_cast<OptionButton&>(control).Value(true);
        break;
    default:
        detail::Fire(control.Click);
        break;
    }
}

void DblClick(Control& control) {
    if (Usable(control)) detail::Fire(control.DblClick);
}

// Each mouse call forwards its arguments unchanged; a control that is not usable gets no event.
void MouseDown(Control& control, Integer button, Integer shift, Single x, Single y) {
    if (Usable(control)) detail::Fire(control.MouseDown, button, shift, x, y);
}

void MouseUp(Control& control, Integer button, Integer shift, Single x, Single y) {
    if (Usable(control)) detail::Fire(control.MouseUp, button, shift, x, y);
}

void MouseMove(Control& control, Integer button, Integer shift, Single x, Single y) {
    if (Usable(control)) detail::Fire(control.MouseMove, button, shift, x, y);
}

// Form-level calls check only the form's `Enabled`, not visibility.
void FormClick(Form& form) {
    if (form.Enabled()) detail::Fire(form.Click);
}

void FormMouseDown(Form& form, Integer button, Integer shift, Single x, Single y) {
    if (form.Enabled()) detail::Fire(form.MouseDown, button, shift, x, y);
}

void FormMouseUp(Form& form, Integer button, Integer shift, Single x, Single y) {
    if (form.Enabled()) detail::Fire(form.MouseUp, button, shift, x, y);
}

void FormMouseMove(Form& form, Integer button, Integer shift, Single x, Single y) {
    if (form.Enabled()) detail::Fire(form.MouseMove, button, shift, x, y);
}

namespace {

// Enter presses the form's Default button, Escape its Cancel button; true when one was pressed.
bool PressDefaultOrCancel(Form& form, Integer keyCode, bool enterIsOwn) {
    CommandButton* b = nullptr;
    // `enterIsOwn` blocks only Enter; Escape reaches the Cancel button even from a multi-line text
    // box or a list box.
    if (keyCode == vbKeyReturn && !enterIsOwn) b = form.DefaultButton();
    else if (keyCode == vbKeyEscape) b = form.CancelButton();
    // A missing, disabled or hidden button returns false, so the key goes on to the handlers
    // instead of being eaten.
    if (!b || !Usable(*b)) return false;
    Click(*b);
    return true;
}

}  // namespace

Integer KeyDown(Control& control, Integer keyCode, Integer shift) {
    Form& form = control.Parent();
    // Enter on a button or a link is that control's own key.
    bool onButton = control.Kind() == ControlKind::CommandButton || control.KeyboardLink();
    bool multiLine = control.Kind() == ControlKind::TextBox && static_cast<TextBox&>(control).MultiLine();
    bool list = control.Kind() == ControlKind::ListBox || control.Kind() == ControlKind::ComboBox;
    bool choosesByEnter = list && static_cast<ListControl&>(control).ChooseByEnter();
    // A list whose double click acts (sends the food, opens the item) does that by Enter too.
    bool actsByEnter = list && !choosesByEnter && control.DblClick;
    // A list box takes Enter itself: the default button would act on the list (a search run again
    // empties it) rather than on its chosen item.
    bool listBox = control.Kind() == ControlKind::ListBox;
    bool enterIsOwn = onButton || multiLine || choosesByEnter || actsByEnter || listBox;
    // This runs before any `KeyDown` handler, even the form's KeyPreview one, so no handler can
    // stop Enter or Escape from pressing the button.
    if (PressDefaultOrCancel(form, keyCode, enterIsOwn)) return 0;
    // The handlers get this copy and may change it; 0 means eaten.
    Integer k = keyCode;
    if (form.KeyPreview()) detail::Fire(form.KeyDown, k, shift);
    // A form handler that zeroes the key also keeps it from the control's `KeyDown`.
    if (k == 0) return 0;
    detail::Fire(control.KeyDown, k, shift);
    // Only a bare Enter that the control's handler left alone acts here. Shift+Enter, or a key the
    // handler changed, is returned instead.
    if (k == vbKeyReturn && shift == 0 && (onButton || actsByEnter)) {
        if (onButton) Click(control);
        else DblClick(control);
        return 0;
    }
    return k;
}

Integer FormKeyDown(Form& form, Integer keyCode, Integer shift) {
    // `false` for `enterIsOwn`: with no control focused, Enter always tries the Default button.
    // KeyPreview is not checked because the form's handler is the only one.
    if (!form.Enabled() || PressDefaultOrCancel(form, keyCode, false)) return 0;
    Integer k = keyCode;
    detail::Fire(form.KeyDown, k, shift);
    return k;
}

Integer KeyPress(Control& control, Integer keyAscii) {
    Form& form = control.Parent();
    Integer k = keyAscii;
    if (form.KeyPreview()) detail::Fire(form.KeyPress, k);
    if (k == 0) return 0;
    detail::Fire(control.KeyPress, k);
    // The form's or control's `KeyPress` handler can cancel this Space click by zeroing or
    // changing the character.
    if (k == vbKeySpace && control.KeyboardLink()) {
        Click(control);
        return 0;
    }
    return k;
}

// Key-up presses no button and runs no click; it only passes through the KeyPreview form and then
// the control.
Integer KeyUp(Control& control, Integer keyCode, Integer shift) {
    Form& form = control.Parent();
    Integer k = keyCode;
    if (form.KeyPreview()) detail::Fire(form.KeyUp, k, shift);
    if (k == 0) return 0;
    detail::Fire(control.KeyUp, k, shift);
    return k;
}

void Focus(Control& control) { control.SetFocus(); }

bool OptionKey(Control& control, Integer keyCode) {
    if (control.Kind() != ControlKind::OptionButton) return false;
    // `down` picks the sort order for the vertical arrows; `step` is +1 for Down or Right, -1 for
    // Up or Left, and 0 for any other key.
    const bool down = keyCode == vbKeyDown || keyCode == vbKeyUp;
    const int step = keyCode == vbKeyDown || keyCode == vbKeyRight ? 1 : keyCode == vbKeyUp || keyCode == vbKeyLeft ? -1 : 0;
    if (step == 0) return false;
    std::vector<Control*> group;
    // The control itself always joins the group, even if it cannot take the focus, so `find` below
    // always finds it and n is at least 1.
    for (Control* c : control.Parent().Controls())
        if (c->Kind() == ControlKind::OptionButton && c->Container() == control.Container() &&
            (c == &control || c->CanFocus()))
            group.push_back(c);
    // In the order the screen shows them: Up and Down read down the columns, Left and Right along
    // the rows.
    std::stable_sort(group.begin(), group.end(), [down](Control* a, Control* b) {
        // Vertical arrows sort by (Left, Top), column by column; horizontal ones by (Top, Left).
        // `stable_sort` keeps the `Controls()` order for buttons at the same spot.
        return down ? std::pair(a->Left(), a->Top()) < std::pair(b->Left(), b->Top())
                    : std::pair(a->Top(), a->Left()) < std::pair(b->Top(), b->Left());
    });
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    const auto at = std::find(group.begin(), group.end(), &control) - group.begin();
    // Wraps around: with n 3, at 0 and step -1, (0 - 1 + 3) % 3 = 2, the last button.
    Control& next = *group[static_cast<std::size_t>((at + step + n) % n)];
    // Given the focus, then chosen, as a click does; its Click cannot send the focus elsewhere: the
    // user goes on with the arrows and hears each choice.
    Focus(next);
    // The previous holder is kept and put back by `Release`'s destructor, so a nested hold is
    // restored, also when `Click` throws.
    const Control* held = std::exchange(detail::State().focusHeld, &next);
    struct Release {
        const Control* held;
        ~Release() { detail::State().focusHeld = held; }
    } release{held};
    Click(next);
    return true;
}

bool IsContextKey(Integer keyCode, Integer shift) {
    // Ctrl or Alt with either key means it is not a context key.
    if (shift & (vbCtrlMask | vbAltMask)) return false;
    // `vbKeyF1 + 9` counts only with Shift alone, while `kKeyMenu` counts with or without Shift.
    return keyCode == kKeyMenu || (keyCode == vbKeyF1 + 9 && shift == vbShiftMask);
}

bool ContextClick(Control& control, Single x, Single y) {
    // True whenever a handler exists, even if `MouseDown`/`MouseUp` then fire nothing because the
    // control is not usable.
    if (!control.MouseDown && !control.MouseUp) return false;
    MouseDown(control, vbRightButton, 0, x, y);
    MouseUp(control, vbRightButton, 0, x, y);
    return true;
}

void ChooseItem(ListControl& list, int index) {
    if (!Usable(list)) return;
    // -1 clears the selection; other out-of-range indexes are ignored here rather than reaching
    // the setter.
    if (index < -1 || index >= list.ListCount()) return;
    SetListIndex(list, index);
}

void ChooseAtCaret(ListControl& list, int index) {
    if (!Usable(list) || index < 0 || index >= list.ListCount()) return;
    // Choosing the already-selected item fires `Click` directly, so a repeated choice still runs
    // it.
    if (index != list.ListIndex()) SetListIndex(list, index);
    else detail::Fire(list.Click);
}

void DropDown(ComboBox& combo) {
    // A simple-style combo box has no list to drop down and fires nothing.
    if (Usable(combo) && combo.Style() != vbComboSimple) detail::Fire(combo.DropDown);
}

bool Edit(TextBox& box, std::string text, long caret) {
    if (!Usable(box) || box.Locked()) return false;
    // A `MaxLength` of 0 or less leaves the text whole. Otherwise the string is cut by its size:
    // with MaxLength 5, "abcdefg" keeps "abcde".
    if (box.MaxLength() > 0 && static_cast<long>(text.size()) > box.MaxLength())
        text.resize(static_cast<std::size_t>(box.MaxLength()));
    TextEditing::Set(box, std::move(text), caret);
    return true;
}

bool Edit(ComboBox& combo, std::string text) {
    // A drop-down-list combo box takes no typing: its `Text` setter accepts only item texts.
    if (!Usable(combo) || combo.Style() == vbComboDropdownList) return false;
    combo.Text(std::move(text));
    return true;
}

void Select(TextBox& box, long start, long length) { box.Selection(start, length); }

void ScrollTo(ScrollBar& bar, Integer value) {
    if (Usable(bar)) SetScrollValue(bar, value);
}

void ScrollLine(ScrollBar& bar, int lines) {
    // With Min above Max, the direction flips: Value 50, SmallChange 5, one line down gives 45.
    // The sum is done in long and clamped before narrowing.
    int direction = bar.Max() >= bar.Min() ? 1 : -1;
    long v = bar.Value() + static_cast<long>(direction) * lines * bar.SmallChange();
    ScrollTo(bar, static_cast<Integer>(std::clamp<long>(v, bar.Low(), bar.High())));
}

void ScrollPage(ScrollBar& bar, int pages) {
    int direction = bar.Max() >= bar.Min() ? 1 : -1;
    // Same as `ScrollLine`, with `LargeChange` as the step.
    long v = bar.Value() + static_cast<long>(direction) * pages * bar.LargeChange();
    ScrollTo(bar, static_cast<Integer>(std::clamp<long>(v, bar.Low(), bar.High())));
}

bool ScrollKey(ScrollBar& bar, Integer keyCode) {
    switch (keyCode) {
    case vbKeyUp: case vbKeyLeft: ScrollLine(bar, -1); return true;
    case vbKeyDown: case vbKeyRight: ScrollLine(bar, 1); return true;
    case vbKeyPageUp: ScrollPage(bar, -1); return true;
    case vbKeyPageDown: ScrollPage(bar, 1); return true;
    // Home and End go to `Min` and `Max` whichever is larger; `ScrollTo` clamps and checks
    // `Usable`.
    case vbKeyHome: ScrollTo(bar, bar.Min()); return true;
    case vbKeyEnd: ScrollTo(bar, bar.Max()); return true;
    default: return false;
    }
}

void ChooseMenu(Menu& menu) {
    // Menus are judged by `Available` and by not being a separator, not by `Usable`.
    if (menu.Available() && !menu.IsSeparator()) detail::Fire(menu.Click);
}

void ClickTool(Toolbar& bar, std::string_view toolName) {
    Tool* tool = bar.FindTool(toolName);
    // The tool must be enabled and visible, and the toolbar usable.
    if (!tool || !tool->Enabled() || !tool->Visible() || !Usable(bar)) return;
    if (bar.ToolClick) {
        // The handler is called through a copy, so it stays alive if it reassigns `bar.ToolClick`;
        // the `EventScope` spans the call.
        auto handler = bar.ToolClick;
        detail::EventScope scope;
        handler(*tool);
    }
}

void Tick(Timer& timer) {
    // A stopped timer fires nothing, even if the backend still ticks it.
    if (timer.Running()) detail::Fire(timer.Tick);
}

void Paint(Form& form) { detail::PaintAll(form); }

void Paint(PictureBox& picture) { picture.Refresh(); }

bool Close(Form& form) { return Unload(form, vbFormControlMenu); }

bool EndSession() {
    detail::EventScope scope;  // the forms unloaded stay alive until it is over
    // `Forms()` is read again each round, since every successful unload removes the front form.
    while (!Forms().empty()) {
        Form& first = *Forms().front();
        if (!Unload(first, vbAppWindows)) return false;
        // If the same form is still first after `Unload` returned true, the loop would spin on it
        // forever, so the session is refused.
        if (!Forms().empty() && Forms().front() == &first) return false;  // a close already under way
    }
    return true;
}

void Activate(Form& form) { detail::ActivateForm(form); }

void Resized(Form& form, Single clientWidth, Single clientHeight) {
    // Outer size is client size plus frame: a 4800×3600 client with a 120×420 frame gives
    // `Move(left, top, 4920, 4020)`. The position stays the same.
    form.Move(form.Left(), form.Top(), clientWidth + form.FrameWidth(), clientHeight + form.FrameHeight());
}

void Moved(Form& form, Single left, Single top) { form.Move(left, top); }

void WindowStateChanged(Form& form, Integer state) { form.WindowState(state); }

}  // namespace input
}  // namespace forms
