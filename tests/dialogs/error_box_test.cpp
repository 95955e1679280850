// The error box that an event handler's error brings up over the main window.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "framework/graphics/exception.h"
#include "framework/qt/controls/event_handler.h"
#include "framework/qt/controls/tapplication.h"
#include "window_fixture.h"

TEST_F(WindowTest, TheErrorBoxAddsAFullStopAfterCharactersThatSortAfterIt)
{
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
        ModalWatcher watcher;
        runHandler([m = std::string(message)] { throw Exception(m); });
        ASSERT_EQ(watcher.seen.size(), 1u) << message;
        EXPECT_EQ(watcher.seen[0].text.toStdString(), shown);
        EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
        EXPECT_EQ(watcher.seen[0].caption.toStdString(), Application->Title());
    }
}
