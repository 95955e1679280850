#include <QApplication>

#include "error_box.h"
#include "exception.h"
#include "region.h"
#include "tapplication.h"
#include "window_fixture.h"

TEST(ProgramFolder, RunsUpToAndIncludingTheLastSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/lib/zorvan/zorvan", "/usr/lib/zorvan/"},
        {"/zorvan", "/"},
        {"//server/share/prog", "//server/share/"},
        {"zorvan", ""},
        {"", ""},
        {"C:\\Games\\Puzzle\\prog.exe", ""},
        {"/home/a\\b/prog", "/home/a\\b/"},
        {"/odd//path/", "/odd//path/"},
        {"rel/ative/prog", "rel/ative/"},
    };
    TForm1 form;
    for (const auto& [exename, folder] : cases) {
        form.setexedir(exename);
        EXPECT_EQ(form.exedir, folder) << exename;
        EXPECT_EQ(form.picpath, folder) << exename;
    }
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram)
{
    TForm1 form;
    form.FormCreate(&form);
    const std::string exe = QCoreApplication::applicationFilePath().toStdString();
    EXPECT_EQ(form.exedir, exe.substr(0, exe.rfind('/') + 1));
    EXPECT_FALSE(form.mask().isEmpty());
}

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstFullStop)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/lib/zorvan/zorvan", "zorvan"},
        {"/games/PUZZLE.bin", "Puzzle"},
        {"/a.b/ZorVan.Exe.old", "Zorvan"},
        {"relative", "relative"},
        {"/x/.hidden", ""},
        {"/x/ÄRGER", "Ärger"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(TApplication::TitleOf(path), title) << path;
    EXPECT_EQ(Application->Title(), TApplication::TitleOf(QCoreApplication::applicationFilePath().toStdString()));
}

TEST(ApplicationIcon, IsMainIconAt32By32)
{
    Application->Initialize();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    // The rounded square leaves the corners transparent; its middle is opaque.
    const QImage image = icon.pixmap(32, 32).toImage();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
    // Qt's own icon reader sees the same picture in the file.
    const QImage byQt = QImage(":/MAINICON").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(byQt.size(), QSize(32, 32));
    int differ = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = image.pixel(x, y), b = byQt.pixel(x, y);
            differ += qAlpha(a) != qAlpha(b) || (qAlpha(a) && (a & 0xFFFFFF) != (b & 0xFFFFFF));
        }
    EXPECT_EQ(differ, 0);
}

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
        RunHandler([m = std::string(message)] { throw Exception(m); });
        ASSERT_EQ(watcher.seen.size(), 1u) << message;
        EXPECT_EQ(watcher.seen[0].text.toStdString(), shown);
        EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
        EXPECT_EQ(watcher.seen[0].caption.toStdString(), Application->Title());
    }
}

TEST(EllipticRegion, HoldsThePixelsWhoseCentresLieInside)
{
    const HRGN region = CreateEllipticRgn(0, 0, 10, 6);
    ASSERT_NE(region, nullptr);
    for (int y = -1; y <= 6; ++y)
        for (int x = -1; x <= 10; ++x) {
            const double dx = (x + 0.5 - 5) / 5, dy = (y + 0.5 - 3) / 3;
            EXPECT_EQ(region->contains(QPoint(x, y)), dx * dx + dy * dy < 1) << x << "," << y;
        }
    QWidget window;
    EXPECT_EQ(SetWindowRgn(&window, region, true), 1);
    EXPECT_TRUE(window.mask().contains(QPoint(5, 3)));
    EXPECT_EQ(CreateEllipticRgn(5, 5, 5, 9), nullptr);
    EXPECT_EQ(SetWindowRgn(&window, nullptr, false), 1);
    EXPECT_TRUE(window.mask().isEmpty());
}
