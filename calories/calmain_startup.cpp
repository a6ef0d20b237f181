// Loading and unloading the main window: the diet period, the files and the window placement.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "calories/Calories.h"
#include "calories/calmain.h"
#include "calories/foodgroups.h"
#include "calories/notsaved.h"
#include "calories/period/periodsetup.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/core/format.h"
#include "platform/files/locations.h"
#include "platform/files/profile.h"
#include "platform/files/safesave.h"
#include "platform/files/settings.h"
#include "platform/services/dialogs.h"

namespace calories {

namespace fs = std::filesystem;

namespace {

// A value of "calories.INI" as the profile functions hand it over: at most 74 characters.
std::string IniValue(std::string_view section, std::string_view key) {
    return files::GetPrivateProfileString(section, key, "", 75, kIniFile);
}

// A file path is read whole: a cut path would name another file.
std::string IniPath(std::string_view section, std::string_view key) {
    return files::GetPrivateProfileString(section, key, "", 32768, kIniFile);
}

bool ReadsTrue(const std::string& text) {
    try {
        return vb::CBool(text);
    } catch (const vb::Error&) {
        return false;
    }
}

// Runs one start-up or shutdown step; a step that fails is skipped and the next one runs.
template <class F>
void Step(F&& f) {
    try {
        f();
    } catch (const vb::Error&) {
    }
}

}  // namespace

void calmain::Form_Load() {
    sbStatusBar.Panels(3).Text("Todays Date: " + vb::Format(vb::Today(), "mmm d/yy"));

    for (auto group : kFoodGroups) Combo1.AddItem(std::string(group));
    Combo1.Text("Beef");  // lists nothing yet: the database is not read
    Combo1.AddItem(std::string(kPersonalEntry));

    for (auto meal : kMeals) Combo2.AddItem(std::string(meal));
    Combo2.Text("BREAKFAST");

    // The session may end while a step waits (a message, the splash's repaint): a window unloaded
    // meanwhile loads no further, so nothing reaches for a fresh one.
    CheckDataFolder();
    if (!IsLoaded()) return;
    Step([&] { app.LoadFoodDatabase(std::string(kFoodDatabase)); });
    if (!IsLoaded()) return;
    CheckIniFile();
    if (!IsLoaded()) return;

    const std::string start = IniValue(kDateSection, kStartDate);
    const std::string end = IniValue(kDateSection, kEndDate);
    const std::string day = IniValue(kDateSection, kCurrentDay);
    const std::string days = IniValue(kDateSection, kNumberOfDays);
    const std::string averageView = IniValue(kDateSection, kAverageView);
    app.personalfile = IniPath(kOpenFileSection, kPersonalFile);
    app.firstRun = start.empty();

    Label42.Caption(start);
    Label44.Caption(end);
    Label48.Caption(days);

    if (ReadsTrue(averageView)) {
        mnudate.Checked(true);
        mnuperiod.Checked(false);
        Label41.Caption("% Average     to Date");
    } else {
        mnuperiod.Checked(true);
        mnudate.Checked(false);
    }

    Step([&] {
        HScroll1.Min(1);  // the value moves from 0 to 1: the day-change handling runs once
        if (vb::IsNumeric(days)) Step([&] { HScroll1.Max(vb::CInt(days)); });
        HScroll1.LargeChange(1).SmallChange(1);
    });
    PlaceDayNumber(CurrentDay());

    if (!MultiDay()) {
        Label47.Caption("1");
    } else {
        // A stored day outside the period is brought into it.
        long current = vb::IsNumeric(day) ? static_cast<long>(vb::Val(day)) : 1;
        current = std::clamp(current, 1L, std::min(NumberOfDays(), 365L));
        Label47.Caption(std::to_string(current));
        Step([&] { HScroll1.Value(static_cast<vb::Integer>(current)); });
    }

    // No personal group is named until the user opens one: there is nothing to read.
    if (app.personalfile.empty())
        app.personaldata.assign(1, FoodItem{});
    else
        Step([&] { LoadPersonalGroup(app.personalfile); });
    if (!IsLoaded()) return;

    // A period that the start stores is stored in one save, and said when it is not.
    if (!app.firstRun) Step([&] {
        PeriodSave period;
        CheckStoredPeriod();
        period.Finish();
    });
    if (!IsLoaded()) return;

    if (app.firstRun) {
        Step([&] {
            PeriodSave period;
            const std::string today = vb::Format(vb::Today(), "mmm dd/yy");
            Label42.Caption(today);
            Label44.Caption(today);
            StorePeriodValue(kStartDate, Label42.Caption());
            StorePeriodValue(kEndDate, Label44.Caption());
            period.Finish();
            const long n = vb::DateDiff("d", vb::CDate(Label42.Caption()), vb::CDate(Label44.Caption())) + 1;
            Label47.Caption("1");
            Label48.Caption(std::to_string(n));
            HScroll1.Min(1).Max(static_cast<vb::Integer>(n)).LargeChange(1).SmallChange(1).Value(1);
            HScroll1_Change();  // the caption of the one-day period
        });
        if (!IsLoaded()) return;
        Step([&] { app.PresetCaloricNeeds(); });
    }

    Step([&] { app.LoadMealFile(std::string(kPeriodLog)); });
    if (!IsLoaded()) return;

    // Replay the log. A log with no food at all (the blank day-0 record alone) shows nothing.
    bool any = false;
    for (const MealItem& m : app.mealdata)
        if (m.deleted != 1 && m.day != 0) any = true;
    if (!any) return;

    ReplayDay();
    if (MultiDay()) {
        RecomputePeriod();
        if (mnuperiod.Checked()) {
            multiday();
        } else if (mnudate.Checked()) {
            multiday2();
        } else {
            multiday();
            mnuperiod.Checked(true);
        }
        graph2();
    }
    graph();
    Combo2_Click();
    previousday = HScroll1.Value();
}

// A folder that takes no saves is said once, here, rather than file by file at the close; what is
// not changed is then never written there.
void calmain::CheckDataFolder() {
    const fs::path folder = files::CurrentDirectory();
    const std::optional<vb::Error> error = files::FolderSaveError(folder);
    app.dataFolderReadOnly = error.has_value();
    if (error) ReportFolderReadOnly(folder, *error);
}

// A calories.INI that is there but cannot be read is no first run's missing file: it may hold the
// user's period and goals, so nothing is ever written over it. The run keeps its keys in memory
// instead, and the user hears of it once.
void calmain::CheckIniFile() {
    if (app.iniStandIn) return;
    const std::optional<vb::Error> error = files::IniReadError(kIniFile);
    if (!error) return;
    app.iniStandIn = std::make_unique<files::ProfileStandIn>(kIniFile);
    ReportIniUnreadable(files::ResolveIni(kIniFile), *error);
}

// Every save is attempted and a failure is said, naming the file. When one failed the user is
// asked whether to close anyway; the answer by default keeps the program open with all it holds,
// nothing unloaded, so the files can be mended and the next close saves them whole; when nobody
// may be asked (the session ends without letting the program ask), it closes with what was saved.
// The tray's Exit, File Exit, the close box and the end of the session all come here. A window
// unloaded before its load is done (the session ended meanwhile) saves nothing: its tables are not
// read yet, and saving them would write over the files with nothing.
void calmain::Form_Unload(vb::Integer& Cancel) {
    const std::vector<fs::path> failed = Loading() ? std::vector<fs::path>() : SaveAll();
    if (!failed.empty() && services::MayAsk() && !CloseWithoutSaving(failed)) {
        Cancel = 1;
        // A window closed from the tray comes back, so the program can be seen and closed again.
        if (inTray_) RemoveTrayIcon();
        if (!Visible()) {
            Show();
            forms::App().TaskVisible(true);
        }
        return;
    }
    if (inTray_) RemoveTrayIcon();  // the icon goes with the window

    // Every other window, from the last loaded down.
    std::vector<forms::Form*> others;
    for (forms::Form* f : forms::Forms())
        if (f != this) others.push_back(f);
    for (auto it = others.rbegin(); it != others.rend(); ++it) Step([&] { forms::Unload(**it); });
}

// A failed INI write is reported once; the file is saved once, after its last key. The current day
// goes with the period when its own save failed.
std::vector<fs::path> calmain::SaveAll() {
    std::vector<fs::path> failed;
    files::ProfileWriter ini{std::string(kIniFile)};
    Step([&] {
        ini.Write(kDateSection, kStartDate, Label42.Caption());
        ini.Write(kDateSection, kEndDate, Label44.Caption());
        if (dayUnstored_) ini.Write(kDateSection, kCurrentDay, Label47.Caption());
        ini.Write(kDateSection, kNumberOfDays, Label48.Caption());
        ini.Write(kDateSection, kAverageView, std::string(mnudate.Checked() ? "True" : "False"));
    });
    const auto record = [&](bool saved, const std::string& path) {
        if (!saved) failed.push_back(fs::absolute(path).lexically_normal());
    };
    Step([&] { record(app.SaveMealFile(std::string(kPeriodLog)), std::string(kPeriodLog)); });
    Step([&] { record(app.SaveFoodDatabase(std::string(kFoodDatabase)), std::string(kFoodDatabase)); });
    Step([&] {
        const bool saved = SavePersonalGroup();  // may name the group's file first
        record(saved, app.personalfile);
    });
    Step([&] { ini.Write(kOpenFileSection, kPersonalFile, app.personalfile); });
    if (ini.Save()) {
        dayUnstored_ = false;
    } else {
        ReportNotSaved("The diet period", ini.file(), *ini.failure());
        failed.push_back(ini.file());
    }
    // The window's place is none of the user's data: it is said once and holds no close up.
    if (auto placement = SavePlacement(); placement && !placementUnsavedTold_) {
        placementUnsavedTold_ = true;
        ReportNotSaved("The main window's place and size", files::SettingsFile(kProgramTitle), *placement);
    }
    return failed;
}

// Unless minimised, the window's place and size go to the settings store in one save.
std::optional<vb::Error> calmain::SavePlacement() {
    if (WindowState() == forms::vbMinimized) return std::nullopt;
    std::optional<vb::Error> failure;
    files::ProfileBatch settings(files::SettingsFile(kProgramTitle).string());
    const std::pair<const char*, vb::Single> values[] = {
        {"MainLeft", Left()}, {"MainTop", Top()}, {"MainWidth", Width()}, {"MainHeight", Height()}};
    for (const auto& [key, value] : values) {
        try {
            files::SaveSetting(kProgramTitle, "Settings", key, vb::CStr(value));
        } catch (const vb::Error& e) {
            if (!failure) failure = e;
        }
    }
    if (auto error = settings.Save(); error && !failure) failure = error;
    return failure;
}

}  // namespace calories
