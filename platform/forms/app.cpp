/*
 * Holds the process-wide state of the forms model: the backend in use, with a windowless one
 * standing in when none was set, the shared AppState, and the Screen and App singletons. Screen
 * takes its size from the backend and its mouse pointer and active form from AppState.
 * ResetApplication discards every registered form and returns that state to its starting values.
 */
#include <algorithm>

#include "platform/forms/detail.h"
#include "platform/forms/input.h"
#include "platform/forms/menu.h"

namespace forms {

namespace {

// Runs without windows: modal shows return at once, pop-up menus are dismissed.
class NullBackend : public Backend {
public:
    void Attach(Form&) override {}
    void RunModal(Form&) override {}
    // Returning null reports the menu as dismissed, so no item is chosen.
    Menu* PopupMenu(Form&, Menu&, Integer, Single, Single, bool) override { return nullptr; }
    const FontMetrics& Metrics() const override { return metrics_; }

private:
    FixedMetrics metrics_;
};

NullBackend& Null() {
    static NullBackend backend;
    return backend;
}

// Not owned here; while it is null, backend() hands out the null backend, so SetBackend(nullptr)
// restores that.
Backend* g_backend = nullptr;

}  // namespace

Backend& backend() { return g_backend ? *g_backend : Null(); }
void SetBackend(Backend* b) { g_backend = b; }

namespace detail {

AppState& State() {
    static AppState state;
    return state;
}

// Each live EventScope adds one to the depth EventDepth reports, so nested scopes stack and the
// depth falls back as each ends.
EventScope::EventScope() { ++State().depth; }
EventScope::~EventScope() { --State().depth; }

}  // namespace detail

int EventDepth() { return detail::State().depth; }

const std::vector<Form*>& Forms() { return detail::State().forms; }

Single ScreenObject::Width() const { return backend().Screen().width; }
Single ScreenObject::Height() const { return backend().Screen().height; }
int ScreenObject::TwipsPerPixelX() const { return backend().Screen().twipsPerPixelX; }
int ScreenObject::TwipsPerPixelY() const { return backend().Screen().twipsPerPixelY; }
Integer ScreenObject::MousePointer() const { return detail::State().screenPointer; }

void ScreenObject::MousePointer(Integer pointer) {
    // Setting the pointer it already has does nothing, so the backend hears only real changes.
    if (detail::State().screenPointer == pointer) return;
    detail::State().screenPointer = pointer;
    backend().ScreenMousePointerChanged(pointer);
}

Form* ScreenObject::ActiveForm() const {
    Form* top = detail::State().activeTop;
    // With an MDI parent active, the active form is its active child when it has one; otherwise
    // the parent itself.
    if (top && top->IsMDIForm() && top->ActiveMDIChild()) return top->ActiveMDIChild();
    return top;
}

Control* ScreenObject::ActiveControl() const {
    Form* f = ActiveForm();
    return f ? f->ActiveControl() : nullptr;
}

ScreenObject& Screen() {
    static ScreenObject screen;
    return screen;
}

AppObject& App() {
    static AppObject app;
    return app;
}

void DoEvents() { backend().DoEvents(); }

void AppActivate(Form& form) {
    if (!form.IsLoaded() || !form.Visible()) return;
    // A minimized form is restored before the backend brings it forward.
    if (form.WindowState() == vbMinimized) form.WindowState(vbNormal);
    backend().BringToFront(form);
}

void ResetApplication() {
    auto& st = detail::State();
    // Works on a copy, since discarding a form may change st.forms; the forms go last-made first.
    std::vector<Form*> forms = st.forms;
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) detail::Discard(**it);
    st.forms.clear();
    st.activation.clear();
    st.activeTop = nullptr;
    st.screenPointer = vbDefault;
    // App is replaced by a default object, so every property it holds starts over.
    App() = AppObject();
}

}  // namespace forms
