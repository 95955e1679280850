// Draws the artwork built into the program and writes it into the folder
// given on the command line:
//   background.bmp     1024 x 768, 8 bits, 115 colours
//   exit_glyph.bmp     36 x 18, 4 bits
//   mainicon.ico       the 32 x 32 image in 16 colours with its mask, then
//                      the icon in 32-bit colour at the sizes a window lists
//   mainicon.bmp       the 32 x 32 image as a bitmap (black where transparent)
//   icons/hicolor/NxN/apps/zorvan.png for each size N named after the folder
//   icons/hicolor/scalable/apps/zorvan.svg
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "artwork.h"
#include "bmp_writer.h"
#include "byte_writer.h"
#include "ico_writer.h"
#include "png_writer.h"

namespace {

// The sizes that a window publishes beside the 32 x 32 image, from a menu's
// 16 pixels to a task switcher's 64.
constexpr int kWindowIconSizes[] = {16, 22, 24, 48, 64};

std::filesystem::path themeFolder(const std::filesystem::path& folder, const std::string& size)
{
    const std::filesystem::path dir = folder / "icons" / "hicolor" / size / "apps";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER [ICON-SIZE...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        using bmpwrite::Form;
        using bmpwrite::Header;
        writeFile(folder / "background.bmp", bmpwrite::encode(artwork::background(), Form{Header::info, 8}));
        writeFile(folder / "exit_glyph.bmp", bmpwrite::encode(artwork::exitGlyph(), Form{Header::info, 4}));

        const artwork::SixteenColourIcon icon = artwork::mainIcon16();
        std::vector<IcoImage> images{icoImage4(icon.image, icon.transparent)};
        for (const int size : kWindowIconSizes)
            images.push_back(icoImage32(size, size, artwork::mainIcon(size)));
        writeFile(folder / "mainicon.ico", encodeIco(images));
        writeFile(folder / "mainicon.bmp", bmpwrite::encode(icon.image, Form{Header::info, 4}));

        for (int i = 2; i < argc; ++i) {
            const int size = std::stoi(argv[i]);
            const std::string n = std::to_string(size);
            writeFile(themeFolder(folder, n + "x" + n) / "zorvan.png",
                      pngwrite::encodeRgba(size, size, artwork::mainIcon(size)));
        }
        const std::string svg = artwork::mainIconSvg();
        writeFile(themeFolder(folder, "scalable") / "zorvan.svg", std::vector<uint8_t>(svg.begin(), svg.end()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
