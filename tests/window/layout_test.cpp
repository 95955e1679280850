/*
 * Checks the main window as it looks before a game starts: position, the order and geometry of its
 * controls, their settings, and the pixels it draws. The expected geometry is computed in
 * designedControls() and compared with the form's children one by one. The pixel tests grab the
 * window into an image and probe chosen points, while the outline is tested on the window's mask.
 * Coordinates are those of the 732 x 433 window.
 */
#include <QGuiApplication>
#include <QScreen>

#include "framework/qt/builtin/resource_bitmap.h"
#include "framework/qt/controls/tbevel.h"
#include "framework/qt/controls/tbitbtn.h"
#include "window_fixture.h"

namespace {

// What is expected of one child widget: object name, class name from its meta-object, and geometry
// within the form.
struct Control {
    QString name;
    const char* className;
    QRect place;
};

// Lists the controls in child order, which in Qt is also the stacking order: a later sibling is
// drawn over an earlier one. Image1 therefore comes first, beneath the rest, and the bevels follow
// the cells and cover their edges. The cells fill four rows of four from (220, 80) in steps of 75.
// I6, for example, has column 5 % 4 = 1 and row 5 / 4 = 1, and so lies at (295, 155).
std::vector<Control> designedControls()
{
    std::vector<Control> controls = {{"Image1", "TImage", {0, 0, 732, 433}}};
    for (int n = 1; n <= 16; ++n)
        controls.push_back(
            {QStringLiteral("I%1").arg(n), "TImage", {220 + 75 * ((n - 1) % 4), 80 + 75 * ((n - 1) / 4), 75, 75}});
    const std::vector<Control> rest = {
        {"Bevel1", "TBevel", {217, 79, 2, 303}},    {"Bevel2", "TBevel", {218, 79, 304, 2}},
        {"Bevel3", "TBevel", {521, 79, 2, 304}},    {"Bevel4", "TBevel", {218, 381, 304, 2}},
        {"BitBtn1", "TBitBtn", {600, 240, 75, 25}}, {"Button1", "TButton", {128, 296, 75, 25}},
        {"BitBtn2", "TBitBtn", {65, 240, 75, 25}},  {"BitBtn3", "TBitBtn", {65, 200, 75, 25}},
        {"BitBtn4", "TBitBtn", {65, 160, 75, 25}},  {"BitBtn5", "TBitBtn", {600, 160, 75, 25}},
        {"BitBtn6", "TBitBtn", {600, 200, 75, 25}},
    };
    controls.insert(controls.end(), rest.begin(), rest.end());
    return controls;
}

}  // namespace

TEST_F(WindowTest, MainWindowIsFramelessAndCentredOnce)
{
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), QSize(732, 433));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->Caption(), "Form1");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // On a 1024 x 768 screen this gives (146, 167), the odd half pixel being dropped. On a screen
    // smaller than the window, max() keeps the top left corner at 0.
    const QPoint centred(std::max(0, (screen.width() - 732) / 2), std::max(0, (screen.height() - 433) / 2));
    EXPECT_EQ(form->pos(), centred);

    // Hiding and showing again must keep a position set in the meantime; centring belongs to the
    // first showing.
    form->move(5, 7);
    form->Hide();
    form->Show();
    EXPECT_EQ(form->pos(), QPoint(5, 7));
}

TEST_F(WindowTest, ControlsLieInTheirOrderPlacesAndSizes)
{
    const std::vector<Control> expected = designedControls();
    std::vector<QWidget*> children;
    // children() also returns objects that are not widgets. Leaving them out keeps the indexes in
    // step with the expected list.
    for (QObject* child : form->children())
        if (child->isWidgetType())
            children.push_back(static_cast<QWidget*>(child));
    ASSERT_EQ(children.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(children[i]->objectName(), expected[i].name);
        EXPECT_STREQ(children[i]->metaObject()->className(), expected[i].className);
        EXPECT_EQ(children[i]->geometry(), expected[i].place);
    }
}

TEST_F(WindowTest, ControlSettings)
{
    // Cell 1 is disabled, so the mouse passes through it to the background behind.
    EXPECT_FALSE(form->I1->isEnabled());
    for (int n = 2; n <= 16; ++n)
        EXPECT_TRUE(form->cell(n).isEnabled()) << n;
    EXPECT_TRUE(form->Image1->Center());
    // isHidden() is true when the button itself was hidden, not merely because its window is not
    // shown.
    EXPECT_TRUE(form->Button1->isHidden());
    EXPECT_EQ(form->Button1->Caption(), "GAMES");

    const std::pair<TBitBtn*, const char*> buttons[] = {
        {form->BitBtn1, "EXIT"},    {form->BitBtn2, "LOAD"},  {form->BitBtn3, "STANDART"},
        {form->BitBtn4, "CLASSIK"}, {form->BitBtn5, "ABOUT"}, {form->BitBtn6, "UPDATE"},
    };
    for (const auto& [button, caption] : buttons) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(button->Caption(), caption);
        EXPECT_TRUE(button->isVisible());
        // value(0) gives an empty string when the list has no family, where indexing would be out
        // of range.
        EXPECT_EQ(button->font().families().value(0), "MS Serif");
        EXPECT_EQ(button->font().pixelSize(), 11);
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(166, 89, 141));
        // Cancel marks the button that Esc clicks. BitBtn1 alone has it, and it alone carries an
        // icon.
        EXPECT_EQ(button->Cancel(), button == form->BitBtn1);
        EXPECT_EQ(button->icon().isNull(), button != form->BitBtn1);
    }
    EXPECT_EQ(form->Button1->font().families().value(0), "MS Sans Serif");
    EXPECT_EQ(form->Button1->font().pixelSize(), 11);

    for (QWidget* child : form->findChildren<QWidget*>()) {
        if (qobject_cast<TImage*>(child) || qobject_cast<TBevel*>(child)) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
        }
    }
}

TEST_F(WindowTest, ExitGlyphHasNormalAndDisabledImagesWithOliveTransparent)
{
    const QIcon icon = form->BitBtn1->icon();
    EXPECT_EQ(form->BitBtn1->iconSize(), QSize(18, 18));
    const QImage normal = icon.pixmap(QSize(18, 18), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(18, 18), QIcon::Disabled).toImage();
    ASSERT_EQ(normal.size(), QSize(18, 18));
    ASSERT_EQ(disabled.size(), QSize(18, 18));
    EXPECT_EQ(qAlpha(normal.pixel(0, 17)), 0);
    EXPECT_EQ(qAlpha(disabled.pixel(0, 17)), 0);
    int opaque = 0, differing = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) {
            // The comparison counts as 1 or 0, so this adds up the fully opaque pixels.
            opaque += qAlpha(normal.pixel(x, y)) == 255;
            differing += normal.pixel(x, y) != disabled.pixel(x, y);
        }
    // More than 18 of the 324 pixels must be opaque, but not all: a blank glyph fails the first
    // check, and one without transparency the second.
    EXPECT_GT(opaque, 18);
    EXPECT_LT(opaque, 18 * 18);
    EXPECT_GT(differing, 0);
}

// The background keeps only the part of its 1024 x 768 picture that the
// window shows, and shows it as the whole picture centred would, within the
// outline; the corners outside it are transparent.
TEST_F(WindowTest, BackgroundIsCentredAndShowsThroughTheEmptyBoard)
{
    const TBitmap* held = form->Image1->Picture().Graphic();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Width(), 732);
    EXPECT_EQ(held->Height(), 433);
    // Half of what the window leaves over: (1024 - 732) / 2 = 146 and (768 - 433) / 2 = 167,
    // rounded down.
    EXPECT_EQ(held->Origin(), (TPoint{146, 167}));
    const bmp::Pixmap whole = loadResourceBitmap(form->Image1->PictureResource());
    ASSERT_EQ(whole.width, 1024);
    ASSERT_EQ(whole.height, 768);
    const QImage shown = form->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(732, 433));
    // Points off the board, the buttons and the frame lines, and inside the empty cells.
    const QPoint points[] = {{3, 215}, {725, 215}, {366, 20}, {10, 216}, {257, 117}, {482, 342}, {370, 200}};
    // A window point maps to the full picture by adding the origin: (3, 215) must show the
    // picture's pixel (149, 382).
    for (QPoint p : points)
        EXPECT_EQ(shown.pixel(p), bmp::opaque(whole.row(p.y() + 167)[p.x() + 146])) << p.x() << "," << p.y();
    // The last two points lie one pixel beyond (3, 215) and (725, 215), which are probed as
    // visible above, so they pin both side edges of the outline.
    const QPoint corners[] = {{0, 0}, {731, 0}, {0, 432}, {731, 432}, {2, 215}, {726, 215}};
    for (QPoint p : corners)
        EXPECT_EQ(qAlpha(shown.pixel(p)), 0) << p.x() << "," << p.y();
}

TEST_F(WindowTest, FrameLinesAreDarkBesideLight)
{
    const QImage shown = form->grab().toImage();
    const QRgb dark = qRgb(128, 128, 128), light = qRgb(255, 255, 255);
    struct Pixel {
        int x, y;
        QRgb colour;
    };
    // Where lines meet, the later bevel wins. Bevel1 covers columns 217 and 218, with its light
    // side on 218, yet (218, 79) and (218, 381) are dark because Bevel2 and Bevel4 lie over it
    // there.
    const Pixel pixels[] = {
        {217, 79, dark},  {217, 381, dark},  {218, 200, light},                                      // left line
        {218, 79, dark},  {520, 79, dark},   {521, 79, dark},   {300, 80, light}, {219, 80, light},  // top line
        {521, 200, dark}, {522, 200, light}, {522, 79, light},                                       // right line
        {218, 381, dark}, {400, 381, dark},  {400, 382, light},                                      // bottom line
    };
    // Alpha is set to opaque on the grabbed pixel, so the colours alone are compared.
    for (const Pixel& p : pixels)
        EXPECT_EQ(shown.pixel(p.x, p.y) | 0xFF000000u, p.colour) << p.x << "," << p.y;
}

TEST_F(WindowTest, OutlineIsTheEllipseInsideTheEdges)
{
    const QRegion shape = form->mask();
    // An empty region would mean that no mask is set, and would also pass all the outside checks.
    ASSERT_FALSE(shape.isEmpty());
    // Read with the inside points, these fix the edges to the pixel: row 215 is inside from x = 3
    // to 725, and column 364 from y = 3 to 426.
    const QPoint outside[] = {{0, 0},     {731, 0},   {0, 432}, {731, 432}, {0, 215},   {2, 215},
                              {726, 215}, {731, 215}, {364, 2}, {364, 0},   {364, 427}, {364, 432}};
    // The later points are corners of the button columns and of Button1, so the outline must not
    // cut into them. (139, 264), for example, is the last pixel of BitBtn2, from 65 + 74 and 240 +
    // 24.
    const QPoint inside[] = {{3, 215},  {725, 215}, {364, 3},   {364, 426}, {366, 216}, {217, 79},
                             {522, 79}, {217, 382}, {522, 382},  // the frame's corners
                             {65, 160}, {139, 264}, {674, 160}, {674, 264}, {128, 296}, {202, 320}};
    for (QPoint p : outside)
        EXPECT_FALSE(shape.contains(p)) << p.x() << "," << p.y();
    for (QPoint p : inside)
        EXPECT_TRUE(shape.contains(p)) << p.x() << "," << p.y();
}
