// The error box: a stop icon, one OK button, the application's title as
// caption, and a full stop after a message whose last character sorts after
// it, whether the message is given or an error raised carries it.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <utility>

#include "framework/graphics/exception.h"
#include "framework/qt/desktop/app_title.h"
#include "framework/qt/dialogs/error_box.h"
#include "modal_watcher.h"

TEST(ErrorBox, AddsAFullStopAfterCharactersThatSortAfterIt)
{
    setTitleProvider([] { return QStringLiteral("Puzzle"); });
    const std::pair<const char*, const char*> cases[] = {
        {"Stream read error", "Stream read error."},
        {"Done.", "Done."},
        {"Oops!", "Oops!"},
        {"(x)", "(x)"},
        {"/tmp/", "/tmp/."},
        {"a,", "a,"},
        {"a-", "a-"},
        {"size 9", "size 9."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        for (const bool raised : {false, true}) {
            SCOPED_TRACE(raised ? "raised" : "given");
            ModalWatcher watcher;
            if (raised)
                showException(Exception(message));
            else
                showErrorMessage(message);
            ASSERT_EQ(watcher.seen.size(), 1u) << message;
            EXPECT_EQ(watcher.seen[0].text.toStdString(), shown);
            EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
            EXPECT_EQ(watcher.seen[0].caption, QStringLiteral("Puzzle"));
        }
    }
    setTitleProvider({});
}
