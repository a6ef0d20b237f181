/*
 * Turns old message box style bits into buttons, a default, an Escape answer and an icon, splits
 * common-dialog filter texts, and passes MsgBox, InputBox and RunBusy to the host's dialog service
 * with an empty title replaced by App.Title. MsgBox and InputBox first ask MayAsk, which reads one
 * shared state that each AskingScope swaps in and restores, so scopes nest. While a scope is
 * active, its callback is asked at most once and the answer is kept. CancelFlag guards its hold,
 * wake and show callbacks with one mutex, and they run under that lock.
 */
#include "platform/services/dialogs.h"

#include <algorithm>
#include <utility>

#include "platform/forms/form.h"
#include "platform/services/host.h"

namespace services {

std::vector<int> MsgBoxButtons(int style) {
    // The low three bits pick the button set; 6 and 7 fall to OK alone.
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int MsgBoxDefault(int style) {
    std::vector<int> buttons = MsgBoxButtons(style);
    // Bits 8 and 9 pick the default by position: vbYesNo | vbDefaultButton2 (256) gives index 1,
    // vbNo. vbDefaultButton3 on a two-button box falls back to the first button.
    std::size_t which = static_cast<std::size_t>((style >> 8) & 3);
    return which < buttons.size() ? buttons[which] : buttons.front();
}

int MsgBoxEscape(int style) {
    const std::vector<int> buttons = MsgBoxButtons(style);
    if (std::find(buttons.begin(), buttons.end(), vbCancel) != buttons.end()) return vbCancel;
    // For example, vbOKOnly answers vbOK and vbYesNo answers 0.
    return buttons.size() == 1 ? buttons.front() : 0;
}

MsgBoxIcon MsgBoxIconOf(int style) {
    // Bits 4 to 6 hold the icon; 0x70 matches none of the four and gives None.
    switch (style & 0x70) {
    case vbCritical: return MsgBoxIcon::Critical;
    case vbQuestion: return MsgBoxIcon::Question;
    case vbExclamation: return MsgBoxIcon::Exclamation;
    case vbInformation: return MsgBoxIcon::Information;
    default: return MsgBoxIcon::None;
    }
}

std::vector<FilterEntry> ParseFilter(std::string_view filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The `<=` makes an empty text, or a trailing bar, add one empty part. "A|*.a|" gives A, *.a
    // and "", and the pair loop drops the unpaired last part.
    while (start <= filter.size()) {
        std::size_t bar = filter.find('|', start);
        if (bar == std::string_view::npos) bar = filter.size();
        parts.emplace_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<FilterEntry> out;
    // Parts are taken in pairs, so a description without a pattern part is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry e;
        e.description = parts[i];
        std::string_view pat = parts[i + 1];
        std::size_t p = 0;
        while (p <= pat.size()) {
            std::size_t semi = pat.find(';', p);
            if (semi == std::string_view::npos) semi = pat.size();
            // "*.txt ; *.log;;" yields "*.txt" and "*.log": blanks are trimmed and empty patterns
            // skipped.
            std::string one(pat.substr(p, semi - p));
            while (!one.empty() && one.front() == ' ') one.erase(one.begin());
            while (!one.empty() && one.back() == ' ') one.pop_back();
            if (!one.empty()) e.patterns.push_back(one);
            p = semi + 1;
        }
        out.push_back(std::move(e));
    }
    return out;
}

namespace {

std::string TitleOr(std::string_view title) {
    return title.empty() ? forms::App().Title() : std::string(title);
}

struct Asking {
    bool active = false;
    std::function<bool()> mayAsk;
    std::optional<bool> answer;
};

Asking& AskingState() {
    static Asking state;
    return state;
}

}  // namespace

bool MayAsk() {
    Asking& s = AskingState();
    if (!s.active) return true;
    // An empty callback counts as no.
    if (!s.answer) s.answer = s.mayAsk && s.mayAsk();
    return *s.answer;
}

AskingScope::AskingScope(std::function<bool()> mayAsk) {
    Asking& s = AskingState();
    // The outer scope's state is kept for the destructor. The new scope starts with no answer, so
    // its own callback is asked afresh.
    outer_ = std::exchange(s.mayAsk, std::move(mayAsk));
    outerAnswer_ = std::exchange(s.answer, std::nullopt);
    outerActive_ = std::exchange(s.active, true);
}

AskingScope::~AskingScope() {
    Asking& s = AskingState();
    s.mayAsk = std::move(outer_);
    s.answer = outerAnswer_;
    s.active = outerActive_;
}

int MsgBox(std::string_view prompt, int style, std::string_view title) { return MsgBox(prompt, style, title, {}, 0); }

int MsgBox(std::string_view prompt, int style, std::string_view title, std::string_view helpFile, long context) {
    MessageBoxRequest r;
    r.prompt = std::string(prompt);
    r.title = TitleOr(title);
    r.style = style;
    r.helpFile = std::string(helpFile);
    r.context = context;
    // When asking is barred, the default button stands for the choice: vbYesNo | vbDefaultButton2
    // answers vbNo.
    if (!MayAsk()) return MsgBoxDefault(style);
    return host().DialogService().MessageBox(r);
}

std::string InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    InputBoxRequest r{std::string(prompt), TitleOr(title), std::string(defaultText)};
    if (!MayAsk()) return std::string();
    return host().DialogService().InputBox(r).value_or(std::string());
}

void RunBusy(std::string_view prompt, std::string_view title, const std::function<void(CancelFlag&)>& work) {
    host().DialogService().RunBusy(BusyRequest{std::string(prompt), TitleOr(title)}, work);
}

void CancelFlag::WhenCancelled(std::function<void()> wake) {
    std::lock_guard lock(m_);
    wake_ = std::move(wake);
    // A flag already cancelled runs the new wake at once.
    if (wake_ && cancelled_) wake_();
}

bool CancelFlag::Cancel() {
    std::lock_guard lock(m_);
    // While held, the press is refused and the flag stays down.
    if (held_) return false;
    cancelled_ = true;
    if (wake_) wake_();
    return true;
}

void CancelFlag::Stop() {
    std::lock_guard lock(m_);
    // Unlike Cancel, this ignores a hold.
    cancelled_ = true;
    if (wake_) wake_();
}

bool CancelFlag::Hold(std::string prompt) {
    std::lock_guard lock(m_);
    // No hold can start after a Cancel, so the work learns it must stop.
    if (cancelled_) return false;
    held_ = true;
    if (show_) show_(prompt);
    return true;
}

void CancelFlag::Release() {
    std::lock_guard lock(m_);
    // A Release without a Hold does nothing, so show never gets a stray "".
    if (!held_) return;
    held_ = false;
    if (show_) show_(std::string());
}

void CancelFlag::WhenHeld(std::function<void(const std::string&)> show) {
    std::lock_guard lock(m_);
    show_ = std::move(show);
}

}  // namespace services
