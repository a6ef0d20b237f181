/*
 * Builds Qt menus from a form's model menu tree and keeps each QMenu or QAction in step with its
 * model item. BuildMenus makes one QMenu per menu-bar entry, and AddItems recurses through the
 * children. Each item gets a MenuPeer, which copies the caption, check, shortcut, enabled and
 * visible state through Apply. The peer also forwards openings and clicks to the model's
 * ChooseMenu. While ExecPopup runs, the triggered path stands aside, and the chosen action is
 * matched back to its model menu afterwards.
 */
#include "platform/qt/menus.h"

#include <QKeySequence>

#include "platform/forms/form.h"
#include "platform/forms/input.h"
#include "platform/qt/convert.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/formpeer.h"

namespace qtui {

namespace {

// While a pop-up menu runs, the model runs the chosen item's Click itself.
bool g_inPopup = false;

}  // namespace

MenuPeer::MenuPeer(forms::Menu& menu, QMenu* submenu, QAction* action)
    : menu_(menu), submenu_(submenu), action_(action), context_(std::make_unique<QObject>()) {
    // Returning false tells the caller the handler released the shared alive_ token, meaning this
    // peer was destroyed during the call, so nothing of it may be touched afterwards.
    std::weak_ptr<int> alive = alive_;
    auto call = [this, alive](const std::function<void()>& f) {
        if (!menu_.Parent().IsLoaded()) return true;  // prepared: the form hears nothing yet
        Guarded(f);
        return !alive.expired();
    };
    if (submenu_) {
        // context_ is the receiver, so these connections end when the peer and its context object
        // are destroyed.
        QObject::connect(submenu_, &QMenu::aboutToShow, context_.get(), [this, call] {
            call([this] { forms::input::ChooseMenu(menu_); });
        });
    } else if (action_) {
        QObject::connect(action_, &QAction::triggered, context_.get(), [this, call] {
            // ExecPopup finds the chosen item from the action that exec returns, so the model's
            // Click must not also run from here.
            if (g_inPopup) return;
            // Apply runs again only if the peer survived, picking up whatever the handler changed,
            // such as Checked or Caption.
            if (call([this] { forms::input::ChooseMenu(menu_); })) Apply();
        });
    }
    // The first sync happens at construction, so a freshly built item already shows the model's
    // state.
    Apply();
}

MenuPeer::~MenuPeer() = default;

void MenuPeer::Apply() {
    if (!action_) return;
    if (menu_.IsSeparator()) {
        action_->setSeparator(true);
    } else {
        action_->setSeparator(false);
        action_->setText(ToQ(menu_.Caption()));
        if (submenu_) submenu_->setTitle(ToQ(menu_.Caption()));
    }
    // Only leaf actions carry a check mark and shortcut; a submenu's action just opens it.
    if (!submenu_) {
        action_->setCheckable(menu_.Checked());
        action_->setChecked(menu_.Checked());
        action_->setShortcut(QKeySequence::fromString(ToQ(menu_.Shortcut()), QKeySequence::PortableText));
    }
    action_->setEnabled(menu_.Enabled());
    action_->setVisible(menu_.Visible());
}

void MenuPeer::Changed(forms::Property what, int) {
    using P = forms::Property;
    Apply();
    // Only a top-level menu's visibility concerns the form's menu bar, so the form is told to
    // refresh it.
    if (what == P::Visible && !menu_.ParentMenu()) {
        if (auto* f = dynamic_cast<FormPeer*>(menu_.Parent().peer())) f->MenusChanged();
    }
}

namespace {

// An item with children becomes a submenu parented to owner and is filled recursively; a leaf
// becomes an action parented to the menu that holds it.
void AddItems(forms::Menu& menu, QMenu* into, QWidget* owner) {
    for (forms::Menu* item : menu.Items()) {
        if (!item->Items().empty()) {
            auto* sub = new QMenu(owner);
            into->addMenu(sub);
            item->SetPeer(std::make_unique<MenuPeer>(*item, sub, sub->menuAction()));
            AddItems(*item, sub, owner);
        } else {
            auto* action = new QAction(into);
            into->addAction(action);
            item->SetPeer(std::make_unique<MenuPeer>(*item, nullptr, action));
        }
    }
}

}  // namespace

std::vector<QMenu*> BuildMenus(forms::Form& form, QWidget* owner) {
    std::vector<QMenu*> tops;
    for (forms::Menu* top : form.MenuBar()) {
        auto* menu = new QMenu(owner);
        menu->setObjectName(ToQ(top->Name()));
        AddItems(*top, menu, owner);
        // The top menu's peer is attached after its items, and its Apply sets the caption as the
        // QMenu title.
        top->SetPeer(std::make_unique<MenuPeer>(*top, menu, menu->menuAction()));
        tops.push_back(menu);
    }
    return tops;
}

// Returns the model menu whose action was chosen, or nullptr when the menu has no submenu peer or
// the pop-up was dismissed.
forms::Menu* ExecPopup(forms::Menu& menu, QPoint globalPos) {
    auto* peer = dynamic_cast<MenuPeer*>(menu.peer());
    if (!peer || !peer->Submenu()) return nullptr;
    // The QPointer follows the QMenu in case it is deleted while exec runs its nested loop.
    QPointer<QMenu> popup = peer->Submenu();
    g_inPopup = true;
    QAction* chosen = nullptr;
    Guarded([&] {
        DialogLoop loop;
        chosen = popup->exec(globalPos);
    });
    // Guarded catches the errors it handles, so the flag is cleared after such an error too.
    g_inPopup = false;
    if (!chosen) return nullptr;
    // Only Menu-kind controls of the menu's own form are searched, comparing each peer's action
    // with the chosen one.
    for (forms::Control* c : menu.Parent().Controls()) {
        if (c->Kind() != forms::ControlKind::Menu) continue;
        auto* p = dynamic_cast<MenuPeer*>(c->peer());
        if (p && p->Action() == chosen) return static_cast<forms::Menu*>(c);
    }
    return nullptr;
}

}  // namespace qtui
