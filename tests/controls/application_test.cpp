// The application object: its title from the program file, its icon and
// its name on the desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImageReader>
#include <utility>

#include "framework/qt/controls/tapplication.h"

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
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side)));
        // The rounded square leaves the corners transparent; its middle is opaque.
        const QImage image = icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(side, side));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255);
        // Qt's own icon reader sees the same picture in the file.
        QImage byQt;
        for (int i = 0; i < reader.imageCount() && byQt.size() != image.size(); ++i) {
            ASSERT_TRUE(reader.jumpToImage(i));
            byQt = reader.read().convertToFormat(QImage::Format_ARGB32);
        }
        ASSERT_EQ(byQt.size(), image.size());
        int differ = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb a = image.pixel(x, y), b = byQt.pixel(x, y);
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
