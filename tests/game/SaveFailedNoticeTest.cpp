// A store that cannot be written is told to the player once per run, in the run's language,
// with where the save lives; play goes on after OK.
#include <gtest/gtest.h>

#include "GameSessionFixture.h"
#include "platform/UILabel.h"
#include "shell/SaveFailedWindow.h"

namespace {

class SaveFailedNoticeTest : public GameSessionFixture {};

TEST_F(SaveFailedNoticeTest, AHealthyStoreShowsNothing) {
    StartGame();
    Frames(30);
    EXPECT_EQ(SaveFailedWindow::Instance(), nullptr);
}

TEST_F(SaveFailedNoticeTest, AnUnwritableStoreIsToldOnceInTheRunsLanguage) {
    const struct {
        const char* locale;
        size_t language;
    } cases[] = {{"ko_KR.UTF-8", 0}, {"en_US.UTF-8", 1}, {"ja_JP.UTF-8", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        StopGame();
        locale = c.locale;
        store.SetWriteFailing(true, "/media/card/streamer-life/preferences.sqlite3");
        StartGame();
        Frames(3);
        SaveFailedWindow* w = SaveFailedWindow::Instance();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->labelTitle->text(), SaveFailedWindow::kTitle[c.language]);
        EXPECT_EQ(w->labelBody->text(), SaveFailedWindow::kBody[c.language]);
        EXPECT_NE(w->labelWhere->text().find("/media/card/streamer-life/preferences.sqlite3"), std::string::npos);

        TapObject(w->labelOk->gameObject().transform().parent()->gameObject());
        Frames(2);
        EXPECT_EQ(SaveFailedWindow::Instance(), nullptr) << "OK closes it";
        Frames(30);
        EXPECT_EQ(SaveFailedWindow::Instance(), nullptr) << "not again for the same failure";
        // A disk that recovers and fails again (nearly full) is not told over and over.
        store.SetWriteFailing(false);
        Frames(2);
        store.SetWriteFailing(true, "/media/card/streamer-life/preferences.sqlite3");
        Frames(2);
        EXPECT_EQ(SaveFailedWindow::Instance(), nullptr);
    }
}

}  // namespace

namespace {

// A damaged save kept aside at start: the player hears that a new game started, where the old
// save was kept, and which backup to restore to go back.
TEST_F(SaveFailedNoticeTest, ADamagedSaveKeptAsidePointsToTheNewestGoodBackup) {
    locale = "en_US.UTF-8";
    platform::Preferences::SetAsideReport report;
    report.keptAs = "/home/p/.local/share/streamer-life/preferences.sqlite3.damaged-20260504-211530";
    report.hasBackup = true;
    report.backupTime = DateTime::FromCivil(2026, 5, 3, 20, 0, 0);
    report.backupLevel = 1234;
    report.backupNumber = 2;
    store.SetSetAside(report);
    StartGame();
    Frames(3);
    SaveFailedWindow* w = SaveFailedWindow::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->labelTitle->text(), SaveFailedWindow::kDamagedTitle[1]);
    EXPECT_NE(w->labelBody->text().find("2026-05-03 20:00:00 (level 1234)"), std::string::npos) << w->labelBody->text();
    EXPECT_NE(w->labelWhere->text().find(report.keptAs), std::string::npos);
    EXPECT_NE(w->labelWhere->text().find("streamer-tool save restore-backup 2"), std::string::npos);

    StopGame();
    report.hasBackup = false;
    store.SetSetAside(report);
    StartGame();
    Frames(3);
    w = SaveFailedWindow::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->labelBody->text().find(SaveFailedWindow::kNoBackup[1]), std::string::npos);
    EXPECT_EQ(w->labelWhere->text().find("restore-backup"), std::string::npos);
}

}  // namespace
