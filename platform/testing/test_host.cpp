/*
 * Implements the test host around one State that holds every scripted answer queue, every record
 * of what the program showed, a virtual clock, a timer table and the descriptor watches. Backend,
 * Dialogs, PrinterDevice, Desktop and MailSender each keep a reference to that State, and they are
 * what the forms and services layers reach through Host. Queued answers are used front first; when
 * a queue is empty, a handler or a default applies. Virtual time moves only through Advance or
 * SetNow. Advance, TickTimers and DoEvents each first run one event-loop turn, which runs the
 * tasks waiting for shown forms to be drawn.
 */
#include "platform/testing/test_host.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/forms/controls.h"
#include "platform/forms/input.h"
#include "platform/forms/list.h"

namespace drive {

struct TestHostParts;

// A Cancel the test scripted for a busy indicator.
struct BusyCancel {
    // Delay, measured on the presser thread, before Cancel is pressed. When this is zero or less
    // and whenHeld is false, Cancel is pressed before the work starts.
    long afterMilliseconds = 0;
    // Press Cancel as soon as the work reports that it holds Cancel off, instead of after a delay.
    bool whenHeld = false;
    // Runs on the presser thread after the Cancel attempt, whether or not the Cancel took.
    std::function<void()> then;
};

struct TestHost::State {
    std::unique_ptr<TestHostParts> parts;
    // A date serial counts whole days, so adding 9.0 / 24.0 (0.375 of a day) puts the default time
    // at 09:00.
    vb::Date now{vb::DateSerial(2026, 12, 8).serial + 9.0 / 24.0};
    forms::ScreenMetrics screen;
    forms::FixedMetrics metrics;

    std::deque<int> msgBoxAnswers;
    std::function<int(const MsgBoxRecord&)> msgBoxHandler;
    std::vector<MsgBoxRecord> msgBoxes;
    std::deque<std::optional<std::string>> inputAnswers;
    std::vector<InputBoxRecord> inputBoxes;
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<FileDialogRecord> fileDialogs;
    std::deque<bool> printAnswers;
    int printDialogs = 0;
    std::deque<BusyCancel> busyCancels;
    std::vector<BusyRecord> busy;

    std::map<std::string, std::function<void(forms::Form&)>> modalScripts;
    std::vector<std::string> modalsShown;
    std::deque<std::string> popupAnswers;
    std::function<forms::Menu*(forms::Form&, forms::Menu&)> popupHandler;
    std::vector<PopupRecord> popups;

    std::vector<services::PrintedDocument> documents;
    std::optional<vb::Error> printFailure;
    services::PageSetup page;

    std::vector<DesktopCall> desktopCalls;
    std::map<int, services::TrayIcon> trayIcons;
    std::map<std::string, std::string> defaultApps;
    bool desktopFails = false;
    bool trayRefused = false;
    // Start pre-increments this value, so the first started process gets 1001 and the next gets
    // 1002.
    long nextProcess = 1000;

    std::vector<SentMail> mails;
    std::optional<vb::Error> mailFailure;
    TestHost::MailFactory mailFactory;

    struct TimerSlot {
        // Virtual milliseconds, on the same scale as elapsed, at which the timer next fires.
        long due = 0;
        // Registration order, used to break ties between timers due at the same time.
        long sequence = 0;
    };
    std::map<forms::Timer*, TimerSlot> timers;
    long sequence = 0;
    // Virtual milliseconds since construction or the last SetNow; only Advance moves it forward.
    long elapsed = 0;
    std::function<void()> doEventsHook;
    struct Watched {
        int fd;
        std::function<void()> ready;
    };
    std::map<int, Watched> watched;
    int lastWatch = 0;
    std::vector<std::string> modalOpen;  // the modal forms whose scripts run, innermost last
    std::vector<std::string> broughtToFront;
    bool drawWindows = true;
    bool programEnded = false;

    // A day has 86,400,000 ms, so an elapsed of 3,600,000 adds 1/24 day (one hour) to now.
    vb::Date Now() const { return vb::Date{now.serial + elapsed / 86400000.0}; }

    // The first sight of a timer registers it with the next sequence number, which it keeps
    // afterwards. Each call then measures the wait from the current elapsed. For example, with
    // elapsed at 500 and Interval at 1000, the timer becomes due at 1500.
    void Schedule(forms::Timer& t) {
        auto it = timers.find(&t);
        if (it == timers.end()) it = timers.emplace(&t, TimerSlot{0, ++sequence}).first;
        it->second.due = elapsed + t.Interval();
    }

    // The running timer due first (by due time, then registration), when due by `until`.
    forms::Timer* NextDue(long until) {
        forms::Timer* best = nullptr;
        TimerSlot bestSlot;
        for (auto& [timer, slot] : timers) {
            // Stopped timers stay in the table but are skipped. A timer due exactly at `until`
            // still counts.
            if (!timer->Running() || slot.due > until) continue;
            // With two timers both due at 2000 and sequences 3 and 5, the timer with sequence 3
            // fires first.
            if (!best || slot.due < bestSlot.due || (slot.due == bestSlot.due && slot.sequence < bestSlot.sequence)) {
                best = timer;
                bestSlot = slot;
            }
        }
        return best;
    }
};

namespace {

using State = TestHost::State;

// A form's window: what waits for it to be drawn.
class FormPeer : public forms::Peer {
public:
    // The form peer ignores property changes and only holds the tasks that wait for drawing.
    void Changed(forms::Property, int) override {}
    std::vector<std::function<void()>> whenDrawn;
};

// Runs the tasks of the shown forms' windows, as the event loop does after they paint.
void RunDrawn(const State& s) {
    // While drawing is off, tasks stay queued and run at the first turn after drawing is turned on
    // again.
    if (!s.drawWindows) return;
    // Shown forms are collected first because a task may load or unload forms and change
    // forms::Forms() while the loop runs.
    std::vector<forms::Form*> shown;
    for (forms::Form* f : forms::Forms())
        if (f->Visible() && dynamic_cast<FormPeer*>(f->peer())) shown.push_back(f);
    for (forms::Form* f : shown) {
        const auto& loaded = forms::Forms();  // a task before may have unloaded this one
        if (std::find(loaded.begin(), loaded.end(), f) == loaded.end()) continue;
        auto* peer = dynamic_cast<FormPeer*>(f->peer());
        if (!peer) continue;
        // The tasks are moved out and the vector cleared before any of them runs. A task queued
        // during this run therefore waits for the next turn instead of running in this loop.
        std::vector<std::function<void()>> tasks = std::move(peer->whenDrawn);
        peer->whenDrawn.clear();
        for (auto& task : tasks) task();
    }
}

// Runs what waits for a descriptor that has something to read now.
void RunWatched(State& s) {
    std::vector<int> ids;
    // The ids are copied first because a ready callback may call Watch or Unwatch and change the
    // map.
    for (const auto& [id, w] : s.watched) ids.push_back(id);
    for (int id : ids) {
        auto it = s.watched.find(id);  // a watch before may have ended this one
        if (it == s.watched.end()) continue;
        pollfd p{it->second.fd, POLLIN, 0};
        // A zero timeout makes poll only check and never wait. The descriptor is skipped unless it
        // is readable right now.
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) continue;
        // The callback is copied so it stays alive even if it unwatches its own id and erases its
        // map entry.
        auto ready = it->second.ready;
        ready();
    }
}

// One turn of the event loop. Descriptors are looked at only when the test awaits them
// (AwaitWatched), so a turn asks the system nothing and a test sees a call when it chooses to.
void Turn(State& s) { RunDrawn(s); }

class TimerPeer : public forms::Peer {
public:
    // Registering schedules the timer at construction, so it becomes due one Interval after it
    // gets its peer.
    TimerPeer(State& s, forms::Timer& t) : state_(s), timer_(t) { state_.Schedule(timer_); }
    // Erasing the entry keeps the timer table from holding this timer once its peer is destroyed.
    ~TimerPeer() override { state_.timers.erase(&timer_); }
    void Changed(forms::Property what, int) override {
        // A change of interval or Enabled restarts the wait from the current elapsed.
        if (what == forms::Property::Timer || what == forms::Property::Enabled) state_.Schedule(timer_);
    }

private:
    State& state_;
    forms::Timer& timer_;
};

// A list's caret: on the chosen item, until the keys of a list that chooses by Enter move it
// alone; a change of the items puts it back there.
class ListPeer : public forms::Peer {
public:
    explicit ListPeer(forms::ListControl& list) : caret(list.ListIndex()), list_(list) {}
    void Changed(forms::Property what, int) override {
        // Setting the choice or the text puts the caret back on the chosen item; other properties
        // leave it where it is.
        if (what == forms::Property::ListIndex || what == forms::Property::Text) caret = list_.ListIndex();
    }
    // Any change to the items puts the caret back on the chosen item.
    void ItemsInserted(int, int) override { caret = list_.ListIndex(); }
    void ItemsRemoved(int, int) override { caret = list_.ListIndex(); }
    void ItemsReset() override { caret = list_.ListIndex(); }
    int caret;

private:
    forms::ListControl& list_;
};

// Searches depth first: each item's name is checked before its submenus. The first match wins, and
// nullptr means no item has that name.
forms::Menu* FindItem(forms::Menu& menu, const std::string& name) {
    for (forms::Menu* item : menu.Items()) {
        if (item->Name() == name) return item;
        if (forms::Menu* found = FindItem(*item, name)) return found;
    }
    return nullptr;
}

class Backend : public forms::Backend {
public:
    explicit Backend(State& s) : s_(s) {}
    // The FormPeer is what RunDrawn and WhenDrawn look for. Only controls present at this moment
    // get their peers here.
    void Attach(forms::Form& form) override {
        form.SetPeer(std::make_unique<FormPeer>());
        for (forms::Control* c : form.Controls()) AttachControl(*c);
    }
    void WhenDrawn(forms::Form& form, std::function<void()> task) override {
        // Tasks for a form that has no FormPeer are not kept.
        if (auto* peer = dynamic_cast<FormPeer*>(form.peer())) peer->whenDrawn.push_back(std::move(task));
    }
    // Only timers, list boxes and combo boxes get peers; other kinds of control are left as they
    // are.
    void AttachControl(forms::Control& c) override {
        if (c.Kind() == forms::ControlKind::Timer)
            c.SetPeer(std::make_unique<TimerPeer>(s_, static_cast<forms::Timer&>(c)));
        else if (c.Kind() == forms::ControlKind::ListBox || c.Kind() == forms::ControlKind::ComboBox)
            c.SetPeer(std::make_unique<ListPeer>(static_cast<forms::ListControl&>(c)));
    }
    void RunModal(forms::Form& form) override {
        s_.modalsShown.push_back(form.Name());
        auto it = s_.modalScripts.find(form.Name());
        // An unscripted modal form is closed as its close box would close it, but it is still
        // recorded in modalsShown.
        if (it == s_.modalScripts.end()) {
            forms::input::Close(form);
            return;
        }
        // The script is copied so that an OnModal call made during the script cannot destroy the
        // function while it is running.
        auto script = it->second;
        s_.modalOpen.push_back(form.Name());
        // The guard pops modalOpen even when the script throws, so BringToFront always sees the
        // real innermost modal form.
        struct Closed {
            State& s;
            ~Closed() { s.modalOpen.pop_back(); }
        } closed{s_};
        script(form);
    }
    forms::Menu* PopupMenu(forms::Form& form, forms::Menu& menu, vb::Integer, vb::Single x, vb::Single y,
                           bool hasPosition) override {
        // Every pop-up is recorded first. Queued answers take precedence over the handler, and
        // with neither one the menu is dismissed.
        s_.popups.push_back({form.Name(), menu.Name(), x, y, hasPosition});
        if (!s_.popupAnswers.empty()) {
            std::string name = s_.popupAnswers.front();
            s_.popupAnswers.pop_front();
            if (name.empty()) return nullptr;
            forms::Menu* item = FindItem(menu, name);
            // A queued name that matches no item throws, so a script with a wrong item name fails
            // loudly instead of silently dismissing the menu.
            if (!item) throw std::logic_error("pop-up menu " + menu.Name() + " has no item " + name);
            return item;
        }
        if (s_.popupHandler) return s_.popupHandler(form, menu);
        return nullptr;
    }
    void DoEvents() override {
        Turn(s_);
        if (s_.doEventsHook) s_.doEventsHook();
    }
    int Watch(int fd, std::function<void()> ready) override {
        // Ids start at 1 and are never reused, because lastWatch only grows.
        s_.watched[++s_.lastWatch] = {fd, std::move(ready)};
        return s_.lastWatch;
    }
    void Unwatch(int id) override { s_.watched.erase(id); }
    void BringToFront(forms::Form& form) override {
        // While a modal script runs, the innermost modal form's name is recorded instead of the
        // form asked for.
        s_.broughtToFront.push_back(s_.modalOpen.empty() ? form.Name() : s_.modalOpen.back());
    }
    const forms::FontMetrics& Metrics() const override { return s_.metrics; }
    forms::ScreenMetrics Screen() const override { return s_.screen; }
    void LastFormUnloaded() override { s_.programEnded = true; }

private:
    State& s_;
};

class Dialogs : public services::Dialogs {
public:
    explicit Dialogs(State& s) : s_(s) {}
    int MessageBox(const services::MessageBoxRequest& r) override {
        // The answer comes from the first queued answer, then from the handler, then from the
        // style's default button.
        MsgBoxRecord rec{r.prompt, r.title, r.style, r.helpFile, r.context, 0};
        if (!s_.msgBoxAnswers.empty()) {
            rec.answer = s_.msgBoxAnswers.front();
            s_.msgBoxAnswers.pop_front();
        } else if (s_.msgBoxHandler) {
            rec.answer = s_.msgBoxHandler(rec);
        } else {
            rec.answer = services::MsgBoxDefault(r.style);
        }
        // Escape answers what the box gives it; a box without Cancel stays for the next answer.
        while (rec.answer == kEscapeKey) {
            // When MsgBoxEscape returns zero, the Escape is counted and the box takes the next
            // queued answer or its default; the handler is not asked again. For example, queuing
            // kEscapeKey then vbYes for a box without Cancel gives vbYes with escapesIgnored 1.
            if (const int escape = services::MsgBoxEscape(r.style)) {
                rec.answer = escape;
                break;
            }
            ++rec.escapesIgnored;
            rec.answer = s_.msgBoxAnswers.empty() ? services::MsgBoxDefault(r.style) : s_.msgBoxAnswers.front();
            if (!s_.msgBoxAnswers.empty()) s_.msgBoxAnswers.pop_front();
        }
        s_.msgBoxes.push_back(rec);
        return rec.answer;
    }
    std::optional<std::string> InputBox(const services::InputBoxRequest& r) override {
        // The answer starts as the default text, so an unscripted input box returns that text; a
        // queued nullopt means Cancel.
        InputBoxRecord rec{r.prompt, r.title, r.defaultText, r.defaultText};
        if (!s_.inputAnswers.empty()) {
            rec.answer = s_.inputAnswers.front();
            s_.inputAnswers.pop_front();
        }
        s_.inputBoxes.push_back(rec);
        return rec.answer;
    }
    std::optional<services::FileDialogResult> FileDialog(const services::FileDialogRequest& r) override {
        FileDialogRecord rec{r, std::nullopt};
        if (!s_.fileAnswers.empty()) {
            rec.answer = s_.fileAnswers.front();
            s_.fileAnswers.pop_front();
        }
        s_.fileDialogs.push_back(rec);
        if (!rec.answer) return std::nullopt;
        // An unscripted dialog cancels. A chosen path comes back with the filter index from the
        // request.
        return services::FileDialogResult{*rec.answer, r.filterIndex};
    }
    bool PrintDialog(const services::PrintDialogRequest&) override {
        ++s_.printDialogs;
        // An unscripted print dialog answers OK.
        if (s_.printAnswers.empty()) return true;
        bool ok = s_.printAnswers.front();
        s_.printAnswers.pop_front();
        return ok;
    }

    // Runs the work on the caller's thread. A scripted Cancel is pressed before the work, or later
    // from a separate presser thread, either after a delay or once the work holds Cancel off. The
    // record is stored when the work ends, even if it throws.
    void RunBusy(const services::BusyRequest& r, const std::function<void(services::CancelFlag&)>& work) override {
        services::CancelFlag cancel;
        std::optional<BusyCancel> press;
        if (!s_.busyCancels.empty()) {
            press = std::move(s_.busyCancels.front());
            s_.busyCancels.pop_front();
        }
        BusyRecord record;
        record.prompt = r.prompt;
        record.title = r.title;
        std::mutex m;
        std::condition_variable changed;
        bool done = false, held = false;
        // A non-empty prompt means the work is holding Cancel off, and that prompt is recorded; an
        // empty prompt means it has let go. The mutex guards held and record, which the presser
        // thread also reads and writes.
        cancel.WhenHeld([&](const std::string& prompt) {
            std::lock_guard lock(m);
            held = !prompt.empty();
            if (held) record.heldPrompts.push_back(prompt);
            changed.notify_all();
        });
        // A press with no delay happens here, before the work starts, and needs no thread.
        if (press && !press->whenHeld && press->afterMilliseconds <= 0) cancel.Cancel();
        // A later Cancel comes from a thread of its own, as a click comes while the work blocks.
        std::thread presser;
        if (press && (press->whenHeld || press->afterMilliseconds > 0))
            presser = std::thread([&] {
                std::unique_lock lock(m);
                // With whenHeld, the thread waits for held or done and presses only if held came
                // first. Otherwise wait_for returns true if done arrives within the delay. For
                // example, with a 200 ms delay and work that ends after 50 ms, Cancel is never
                // pressed.
                const bool now = press->whenHeld
                                     ? (changed.wait(lock, [&] { return held || done; }), !done)
                                     : !changed.wait_for(lock, std::chrono::milliseconds(press->afterMilliseconds),
                                                         [&] { return done; });
                if (!now) return;
                // The mutex is released around Cancel and around `then`, so code reached from them
                // can take m without blocking on this thread.
                lock.unlock();
                const bool took = cancel.Cancel();
                lock.lock();
                // A Cancel that returns false is recorded as refused.
                record.cancelRefused = !took;
                lock.unlock();
                if (press->then) press->then();
            });
        // Sets done and wakes the presser so a waiting thread can exit, then joins it before the
        // locals it captures go away. It detaches the WhenHeld callback, which captures these
        // locals, before recording and storing the result.
        auto finish = [&] {
            {
                std::lock_guard lock(m);
                done = true;
            }
            changed.notify_all();
            if (presser.joinable()) presser.join();
            cancel.WhenHeld(nullptr);
            record.cancelled = cancel.Cancelled();
            s_.busy.push_back(std::move(record));
        };
        try {
            work(cancel);
        } catch (...) {
            finish();
            throw;
        }
        finish();
    }

private:
    State& s_;
};

class PrinterDevice : public services::PrinterDevice {
public:
    explicit PrinterDevice(State& s) : s_(s) {}
    const forms::FontMetrics& Metrics() const override { return s_.metrics; }
    services::PageSetup Page() const override { return s_.page; }
    void Print(const services::PrintedDocument& doc) override {
        if (s_.printFailure) {
            vb::Error e = *s_.printFailure;
            // A print failure is used once: the next Print throws it, and later prints succeed.
            // The failed document is not recorded.
            s_.printFailure.reset();
            throw e;
        }
        s_.documents.push_back(doc);
    }

private:
    State& s_;
};

class Desktop : public services::Desktop {
public:
    explicit Desktop(State& s) : s_(s) {}
    bool Open(const std::string& target) override {
        s_.desktopCalls.push_back({"open", target, {}, 0, 0});
        return !s_.desktopFails;
    }
    std::optional<std::string> DefaultApplication(const std::string& file) override {
        // The extension is lowercased, matching the keys that SetDefaultApplication stores, so
        // "Report.HTM" finds ".htm".
        std::string ext = vb::LCase(std::filesystem::path(file).extension().string());
        auto it = s_.defaultApps.find(ext);
        if (it == s_.defaultApps.end()) return std::nullopt;
        return it->second;
    }
    long Start(const std::vector<std::string>& argv) override {
        s_.desktopCalls.push_back({"start", argv.empty() ? std::string() : argv[0], argv, 0, 0});
        // On failure the process id is 0; otherwise ids run 1001, 1002 and so on.
        return s_.desktopFails ? 0 : ++s_.nextProcess;
    }
    void ShowHelp(const services::HelpRequest& r) override {
        s_.desktopCalls.push_back({"help", r.helpFile, {}, r.command, r.data});
    }
    bool TrayAdd(const services::TrayIcon& icon) override {
        // Tray calls are recorded even when the tray refuses them.
        s_.desktopCalls.push_back({"trayAdd", services::TrayTipText(icon.tip), {}, icon.id, 0});
        if (s_.trayRefused) return false;
        s_.trayIcons[icon.id] = icon;
        return true;
    }
    bool TrayModify(const services::TrayIcon& icon) override {
        s_.desktopCalls.push_back({"trayModify", services::TrayTipText(icon.tip), {}, icon.id, 0});
        auto it = s_.trayIcons.find(icon.id);
        // Only an existing icon can be replaced; an unknown id reports failure.
        if (it == s_.trayIcons.end()) return false;
        it->second = icon;
        return true;
    }
    bool TrayDelete(int id) override {
        s_.desktopCalls.push_back({"trayDelete", {}, {}, id, 0});
        return s_.trayIcons.erase(id) > 0;
    }
    bool PlaySound(const std::string& path, bool wait) override {
        s_.desktopCalls.push_back({"sound", path, {}, wait ? 1 : 0, 0});
        std::error_code ec;
        // Nothing is played; the result is true only when the path names an existing regular file.
        return std::filesystem::is_regular_file(path, ec);
    }

private:
    State& s_;
};

class MailSender : public services::MailSender {
public:
    explicit MailSender(State& s) : s_(s) {}
    void SendHtmlMail(const std::string& server, const std::string& recipient, const std::string& subject,
                      const std::string& htmlBody, const std::string& sender) override {
        // Unlike printing, a mail failure is not cleared when it is thrown, so every send throws
        // until ClearMailFailure.
        if (s_.mailFailure) throw *s_.mailFailure;
        s_.mails.push_back({server, recipient, subject, htmlBody, sender});
    }

private:
    State& s_;
};

}  // namespace

// Holds the service objects bound to State. It is declared early so that State can own it through
// a unique_ptr.
struct TestHostParts {
    explicit TestHostParts(State& s) : backend(s), dialogs(s), printer(s), desktop(s) {}
    Backend backend;
    Dialogs dialogs;
    PrinterDevice printer;
    Desktop desktop;
};

TestHost::TestHost() : state_(std::make_unique<State>()) {
    // The parts are built after State exists because each of them keeps a reference to it.
    state_->parts = std::make_unique<TestHostParts>(*state_);
    forms::ResetApplication();
    Host::Install(this);
    State* s = state_.get();
    // The clock captures a raw pointer to State, which stays valid while this TestHost lives; the
    // destructor resets the clock.
    vb::SetClock([s] { return s->Now(); });
}

TestHost::~TestHost() {
    forms::ResetApplication();
    Host::Install(nullptr);
    vb::ResetClock();
    vb::SetMilliseconds(nullptr);
}

void TestHost::SetNow(vb::Date now) {
    state_->now = now;
    state_->elapsed = 0;
    // Restarts elapsed at zero and sets each timer's due time to its interval, so every timer
    // waits one full interval from the new now.
    for (auto& [timer, slot] : state_->timers) slot.due = timer->Interval();
}

// The floor drops the time of day, and 9/24 of a day then sets the time to 09:00.
void TestHost::SetToday(vb::Date today) { SetNow(vb::Date{std::floor(today.serial) + 9.0 / 24.0}); }

void TestHost::SetScreen(float widthTwips, float heightTwips) {
    state_->screen.width = widthTwips;
    state_->screen.height = heightTwips;
}

void TestHost::AnswerMsgBox(int answer) { state_->msgBoxAnswers.push_back(answer); }
void TestHost::OnMsgBox(std::function<int(const MsgBoxRecord&)> handler) { state_->msgBoxHandler = std::move(handler); }
const std::vector<MsgBoxRecord>& TestHost::MsgBoxes() const { return state_->msgBoxes; }

void TestHost::AnswerInputBox(std::optional<std::string> text) { state_->inputAnswers.push_back(std::move(text)); }
const std::vector<InputBoxRecord>& TestHost::InputBoxes() const { return state_->inputBoxes; }

void TestHost::AnswerFileDialog(std::string path) { state_->fileAnswers.emplace_back(std::move(path)); }
void TestHost::CancelFileDialog() { state_->fileAnswers.emplace_back(std::nullopt); }
const std::vector<FileDialogRecord>& TestHost::FileDialogs() const { return state_->fileDialogs; }
void TestHost::AnswerPrintDialog(bool ok) { state_->printAnswers.push_back(ok); }
int TestHost::PrintDialogsShown() const { return state_->printDialogs; }

void TestHost::OnModal(std::string formName, std::function<void(forms::Form&)> script) {
    state_->modalScripts[std::move(formName)] = std::move(script);
}
const std::vector<std::string>& TestHost::ModalsShown() const { return state_->modalsShown; }

void TestHost::AnswerPopupMenu(std::string itemName) { state_->popupAnswers.push_back(std::move(itemName)); }
void TestHost::OnPopupMenu(std::function<forms::Menu*(forms::Form&, forms::Menu&)> handler) {
    state_->popupHandler = std::move(handler);
}
const std::vector<PopupRecord>& TestHost::Popups() const { return state_->popups; }

const std::vector<services::PrintedDocument>& TestHost::PrintedDocuments() const { return state_->documents; }

std::vector<services::PrintedPage> TestHost::PrintedPages() const {
    std::vector<services::PrintedPage> pages;
    // Pages of all documents are concatenated in print order.
    for (const auto& doc : state_->documents) pages.insert(pages.end(), doc.pages.begin(), doc.pages.end());
    return pages;
}

void TestHost::FailPrinting(vb::Error error) { state_->printFailure = std::move(error); }
void TestHost::SetPage(services::PageSetup page) { state_->page = page; }

const std::vector<DesktopCall>& TestHost::DesktopCalls() const { return state_->desktopCalls; }
const std::map<int, services::TrayIcon>& TestHost::TrayIcons() const { return state_->trayIcons; }

void TestHost::SendTrayMessage(int message, int id) {
    auto it = state_->trayIcons.find(id);
    // An unknown id throws. An icon with no callback ignores the message.
    if (it == state_->trayIcons.end()) throw std::logic_error("no tray icon " + std::to_string(id));
    // The callback is copied so it survives even if it modifies or deletes its own icon.
    auto callback = it->second.callback;
    if (callback) callback(message);
}

void TestHost::SetDefaultApplication(std::string extension, std::string program) {
    state_->defaultApps[vb::LCase(extension)] = std::move(program);
}
void TestHost::FailDesktop(bool fail) { state_->desktopFails = fail; }
void TestHost::RefuseTray(bool refuse) { state_->trayRefused = refuse; }

// CancelBusy(0) presses Cancel before the work starts, while a positive delay presses it from the
// presser thread.
void TestHost::CancelBusy(long afterMilliseconds) { state_->busyCancels.push_back({afterMilliseconds, false, {}}); }
void TestHost::CancelBusyWhenHeld(std::function<void()> then) {
    state_->busyCancels.push_back({0, true, std::move(then)});
}
const std::vector<BusyRecord>& TestHost::BusyShown() const { return state_->busy; }

const std::vector<SentMail>& TestHost::SentMails() const { return state_->mails; }
void TestHost::SetMailFactory(MailFactory factory) { state_->mailFactory = std::move(factory); }
void TestHost::FailMail(vb::Error error) { state_->mailFailure = std::move(error); }
void TestHost::ClearMailFailure() { state_->mailFailure.reset(); }

// Collects every timer on loaded forms in form load order, then ticks each running one once and
// reschedules it from the current elapsed; virtual time does not move.
void TestHost::TickTimers() {
    Turn(*state_);
    std::vector<forms::Timer*> due;
    for (forms::Form* f : forms::Forms())
        for (forms::Control* c : f->Controls())
            if (c->Kind() == forms::ControlKind::Timer) due.push_back(static_cast<forms::Timer*>(c));
    for (forms::Timer* t : due) {
        if (!state_->timers.count(t) || !t->Running()) continue;  // stopped or gone meanwhile
        state_->timers[t].due = state_->elapsed + t->Interval();
        forms::input::Tick(*t);
    }
}

void TestHost::Advance(long milliseconds) {
    // With elapsed at 0, a 300 ms timer and Advance(1000), the timer ticks at 300, 600 and 900,
    // elapsed ends at 1000, and the next tick is due at 1200.
    long until = state_->elapsed + milliseconds;
    Turn(*state_);
    while (forms::Timer* t = state_->NextDue(until)) {
        auto& slot = state_->timers[t];
        // Taking the max means elapsed never moves backwards when a timer was already overdue.
        state_->elapsed = std::max(state_->elapsed, slot.due);
        // The wait is at least 1 ms, so a zero-interval timer cannot fire forever at the same
        // instant.
        slot.due = state_->elapsed + std::max<long>(1, t->Interval());
        forms::input::Tick(*t);
        Turn(*state_);
    }
    // Time always ends at `until`, even when no timer fired.
    state_->elapsed = until;
}

long TestHost::Elapsed() const { return state_->elapsed; }
void TestHost::DrawWindows(bool draw) { state_->drawWindows = draw; }
void TestHost::OnDoEvents(std::function<void()> hook) { state_->doEventsHook = std::move(hook); }
bool TestHost::ProgramEnded() const { return state_->programEnded; }
const std::vector<std::string>& TestHost::BroughtToFront() const { return state_->broughtToFront; }

bool TestHost::AwaitWatched(long milliseconds) {
    std::vector<pollfd> fds;
    for (const auto& [id, w] : state_->watched) fds.push_back({w.fd, POLLIN, 0});
    // Waits up to the given time on all watched descriptors at once. It returns false on timeout,
    // on a poll error, or when nothing is watched; RunWatched then rechecks each descriptor on its
    // own.
    if (fds.empty() || ::poll(fds.data(), fds.size(), static_cast<int>(milliseconds)) <= 0) return false;
    RunWatched(*state_);
    return true;
}
const forms::FontMetrics& TestHost::Metrics() const { return state_->metrics; }

forms::Backend& TestHost::FormsBackend() { return state_->parts->backend; }
services::Dialogs& TestHost::DialogService() { return state_->parts->dialogs; }
services::PrinterDevice& TestHost::PrinterService() { return state_->parts->printer; }
services::Desktop& TestHost::DesktopService() { return state_->parts->desktop; }

std::unique_ptr<services::MailSender> TestHost::CreateMailSender(std::string_view classId) {
    // A factory set by the test replaces everything, including the class id check.
    if (state_->mailFactory) return state_->mailFactory(classId);
    // The class id is compared case-insensitively; any other id gets nullptr.
    if (vb::StrComp(classId, services::kMailSenderClassId, vb::Compare::Text) != 0) return nullptr;
    return std::make_unique<MailSender>(*state_);
}

int ListCaret(const forms::ListControl& list) {
    const auto* p = dynamic_cast<const ListPeer*>(list.peer());
    // A list without a ListPeer has its caret on the chosen item.
    return p ? p->caret : list.ListIndex();
}

void MoveListCaret(forms::ListControl& list, int index) {
    // Does nothing for a list without a ListPeer.
    if (auto* p = dynamic_cast<ListPeer*>(list.peer())) p->caret = index;
}

}  // namespace drive
