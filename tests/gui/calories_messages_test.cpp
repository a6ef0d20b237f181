// The food diary's messages about its files on the Qt desktop: a damaged food database at start-up
// and a second start on the same folder. Screenshots of both land under the build folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "calories/Calories.h"
#include "calories/calSplash.h"
#include "calories/calmain.h"
#include "calories/fooditem.h"
#include "calories/period/periodsetup.h"
#include "gui/platform_gui.h"
#include "platform/files/profile.h"
#include "platform/files/safesave.h"
#include "platform/forms/input.h"
#include "platform/forms/forms.h"
#include "platform/qt/qtui.h"
#include "platform/testing/temp_env.h"

namespace {

namespace fs = std::filesystem;

// Answers the next message box with OK after saving its picture; returns its text.
std::shared_ptr<std::string> ShootNextMessage(const std::string& name) {
    auto text = std::make_shared<std::string>();
    gui::WhenModal([text, name](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        *text = box->text().toStdString();
        const std::string path = gui::ScreenshotPath(name);
        QDir().mkpath(QString::fromStdString(fs::path(path).parent_path().string()));
        EXPECT_TRUE(box->grab().save(QString::fromStdString(path)));
        box->accept();
    });
    return text;
}

void SetOneDayPeriod() {
    for (const auto key : {calories::kStartDate, calories::kEndDate})
        files::WritePrivateProfileString(calories::kDateSection, key, std::string("Mar 09/26"), "calories.INI");
    files::WritePrivateProfileString(calories::kDateSection, calories::kNumberOfDays, std::string("1"), "calories.INI");
}

TEST(CaloriesMessagesGui, ADamagedDatabaseAndASecondStartAreToldPlainly) {
    drive::TempEnvironment env;
    auto host = std::make_unique<qtui::QtHost>();
    std::string bytes;
    for (int i = 0; i < 3; ++i) {
        calories::FoodItem f;
        f.name = "Food " + std::to_string(i);
        f.group = "Beef";
        bytes += calories::encode(f);
    }
    drive::TempEnvironment::WriteFile(env.CurrentDir() / "fooddata.bok", bytes + "torn");
    SetOneDayPeriod();

    auto damaged = ShootNextMessage("calories_damaged_file");
    auto app = std::make_unique<calories::Calories>();
    app->Main();
    gui::Pump(50);
    EXPECT_NE(damaged->find("is damaged"), std::string::npos) << *damaged;

    auto running = ShootNextMessage("calories_already_running");
    auto second = std::make_unique<calories::Calories>();
    second->Main();
    gui::Pump(50);
    EXPECT_TRUE(second->AlreadyRunning());
    EXPECT_NE(running->find("already running"), std::string::npos) << *running;

    second.reset();
    forms::ResetApplication();
    app.reset();
    gui::Pump(50);
    host.reset();
}

// A key as the user presses it in a message box: to the button that has its focus.
void KeyTo(QWidget* box, Qt::Key key) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key); }

// A save that fails at close is said naming the file, then asked about; Enter on the question
// keeps the program open, and Escape leaves the question for Yes or No.
TEST(CaloriesMessagesGui, EnterOrEscapeOnTheQuestionAfterAFailedSaveKeepsTheProgram) {
    drive::TempEnvironment env;
    auto host = std::make_unique<qtui::QtHost>();
    SetOneDayPeriod();
    calories::FoodItem food;
    food.name = "Sirloin";
    drive::TempEnvironment::WriteFile(env.CurrentDir() / "fooddata.bok", calories::encode(food));
    auto app = std::make_unique<calories::Calories>();
    app->Main();
    forms::input::Click(app->splash().Command1);
    gui::Pump(50);
    const fs::path log = env.CurrentDir() / "period1.dat";
    fs::create_directory(files::TempName(log));

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Escape");
        auto question = std::make_shared<std::string>();
        gui::WhenModal([question, key](QWidget* said) {
            EXPECT_TRUE(said->grab().save(QString::fromStdString(gui::ScreenshotPath("calories_save_failed"))));
            gui::WhenModal([question, key](QWidget* asked) {
                *question = qobject_cast<QMessageBox*>(asked)->text().toStdString();
                EXPECT_TRUE(asked->grab().save(QString::fromStdString(gui::ScreenshotPath("calories_close_question"))));
                KeyTo(asked, key);
                if (key == Qt::Key_Escape) {
                    gui::Pump(20);
                    EXPECT_TRUE(asked->isVisible()) << "a question without Cancel waits for its answer";
                    KeyTo(asked, Qt::Key_Return);
                }
            });
            KeyTo(said, Qt::Key_Return);
        });
        forms::input::Close(app->mainform());
        gui::Pump(50);
        EXPECT_NE(question->find(log.string()), std::string::npos) << *question;
        ASSERT_FALSE(forms::Forms().empty()) << "still open";
        EXPECT_TRUE(qtui::WindowOf(app->mainform())->isVisible());
    }
    forms::ResetApplication();
    app.reset();
    gui::Pump(50);
    host.reset();
}

}  // namespace
