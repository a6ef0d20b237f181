/*
 * Reads and writes the diet period's keys in section "date" of the program's INI file, and checks
 * a stored period's dates and day count. A live PeriodSave registers itself in openSave, so
 * StorePeriodValue writes into its writer instead of the file. Nested saves chain through outer_,
 * the innermost one receiving the writes, and Finish saves them.
 */
#include "calories/period/periodsetup.h"

#include "calories/notsaved.h"
#include "calories/totals.h"
#include "platform/core/convert.h"
#include "platform/core/error.h"
#include "platform/files/profile.h"

namespace calories {

namespace {

constexpr std::string_view kWhat = "The diet period";
// The innermost live PeriodSave, or null when writes go straight to the file.
PeriodSave* openSave = nullptr;

}  // namespace

std::string StoredPeriodValue(std::string_view key) {
    return files::GetPrivateProfileString(kDateSection, key, "", 75, kIniFile);
}

bool StorePeriodValue(std::string_view key, const std::string& value, bool report) {
    // Inside a save the report flag is not used, because a failure is told once, by Finish.
    if (openSave) return openSave->ini_.Write(kDateSection, key, value);
    if (files::WritePrivateProfileString(kDateSection, key, value, kIniFile)) return true;
    if (report) ReportIniNotSaved(kWhat);
    return false;
}

PeriodSave::PeriodSave() : ini_(std::string(kIniFile)), outer_(openSave) { openSave = this; }

PeriodSave::~PeriodSave() { openSave = outer_; }

bool PeriodSave::Finish() {
    if (ini_.Save()) return true;
    ReportNotSaved(kWhat, ini_.file(), *ini_.failure());
    return false;
}

std::optional<vb::Date> LabelDate(std::string_view text) {
    try {
        return vb::CDate(text);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

std::optional<long> PeriodDays(std::string_view start, std::string_view end) {
    const auto s = LabelDate(start);
    const auto e = LabelDate(end);
    if (!s || !e) return std::nullopt;
    // The same day gives 0 + 1 = 1 day; the following day gives 2.
    return vb::DateDiff("d", *s, *e) + 1;
}

bool PeriodReadable(std::string_view start, std::string_view end, std::string_view days) {
    const auto n = PeriodDays(start, end);
    if (!n || *n < 1 || *n > kMaxPeriodDays) return false;
    try {
        const long stored = vb::CLng(days);
        return stored >= 1 && stored <= kMaxPeriodDays;
    } catch (const vb::Error&) {
        return false;
    }
}

}  // namespace calories
