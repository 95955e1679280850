/*
 * Checks rules that turn an input into a fixed result: the program's folder and title from its
 * path, its icon and desktop name, the end of an error message, the pixels of an elliptic region.
 * Most tests call the rule directly. The error test needs the windows of WindowTest, as it goes
 * through a handler that throws. Icon and desktop name are read after Application->Initialize().
 */
#include <QApplication>
#include <QImageReader>

#include "error_box.h"
#include "exception.h"
#include "region.h"
#include "tapplication.h"
#include "window_fixture.h"

TEST(ProgramFolder, RunsUpToAndIncludingTheLastSlash)
{
    // A backslash is a plain character here: the "C:" name has no folder at all, while
    // "/home/a\b/" keeps its backslash. A name without '/' gives an empty folder, not "./".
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
    // One form takes the names in turn, so "zorvan" after "//server/share/prog" also shows that an
    // empty result replaces the earlier folder.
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
    // The folder is dropped first, so the stop in "/a.b/" cuts nothing. "ZorVan.Exe.old" is then
    // cut to "ZorVan" and lowered after its first letter, which keeps its case, as "relative"
    // shows.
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

// The icon "MAINICON" at every size it holds, which the windows list for the
// window system to pick from: the 32 x 32 image first, as Qt's own icon
// reader also reads the file.
TEST(ApplicationIcon, IsMainIconAtEverySizeItHolds)
{
    Application->Initialize();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    QImageReader reader(QStringLiteral(":/MAINICON"));
    ASSERT_EQ(reader.imageCount(), 6);
    EXPECT_EQ(reader.size(), QSize(32, 32));
    for (const int side : {32, 16, 22, 24, 48, 64}) {
        SCOPED_TRACE(side);
        // pixmap() may scale a larger image down, so the right size alone would not prove that the
        // icon holds it.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side)));
        // The rounded square leaves the corners transparent; its middle is opaque.
        const QImage image = icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(side, side));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255);
        // Qt's own icon reader sees the same picture in the file.
        QImage byQt;
        // Searches by size, so the order of the images after the first does not matter. If none
        // fits, the size check below stops the test.
        for (int i = 0; i < reader.imageCount() && byQt.size() != image.size(); ++i) {
            ASSERT_TRUE(reader.jumpToImage(i));
            byQt = reader.read().convertToFormat(QImage::Format_ARGB32);
        }
        ASSERT_EQ(byQt.size(), image.size());
        int differ = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb a = image.pixel(x, y), b = byQt.pixel(x, y);
                // Alpha must agree everywhere, but colour only where both are opaque: converting
                // through premultiplied pixels can change the colour of the others.
                differ += qAlpha(a) != qAlpha(b) || (qAlpha(a) == 255 && (a & 0xFFFFFF) != (b & 0xFFFFFF));
            }
        EXPECT_EQ(differ, 0);
    }
}

// On Wayland the app id names the desktop entry, whose name and icon a
// task switcher shows for the program's windows.
TEST(ApplicationIdentity, IsTheDesktopEntrysName)
{
    Application->Initialize();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.example.zorvan"));
}

TEST_F(WindowTest, TheErrorBoxAddsAFullStopAfterCharactersThatSortAfterIt)
{
    // In ASCII '.' is 46. '/' (47), digits and letters sort after it and get a stop; '!' (33), ')'
    // (41), ',' (44) and '-' (45) do not.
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

TEST(EllipticRegion, HoldsThePixelsWhoseCentresLieInside)
{
    const HRGN region = CreateEllipticRgn(0, 0, 10, 6);
    ASSERT_NE(region, nullptr);
    for (int y = -1; y <= 6; ++y)
        for (int x = -1; x <= 10; ++x) {
            // Centre (5, 3), radii 5 and 3. Pixel (0, 0) gives 0.81 + 0.69 = 1.50, outside; pixel
            // (0, 2) gives 0.81 + 0.03 = 0.84, inside.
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
