// Draws the artwork built into the program and writes it into the folder
// given on the command line:
//   background.bmp     1024 x 768, 8 bits, 115 colours
//   exit_glyph.bmp     36 x 18, 4 bits
//   mainicon.ico       32 x 32, 4 bits with mask
//   mainicon.bmp       the same 32 x 32 image as a bitmap (black where transparent)
//   icons/hicolor/NxN/apps/zorvan.png for N = 32, 48, 64, 128, 256
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "artwork.h"
#include "bmp_writer.h"
#include "byte_writer.h"
#include "ico_writer.h"
#include "png_writer.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        using bmpwrite::Form;
        using bmpwrite::Header;
        writeFile(folder / "background.bmp", bmpwrite::encode(artwork::background(), Form{Header::info, 8}));
        writeFile(folder / "exit_glyph.bmp", bmpwrite::encode(artwork::exitGlyph(), Form{Header::info, 4}));
        const artwork::SixteenColourIcon icon = artwork::mainIcon16();
        writeFile(folder / "mainicon.ico", encodeIco4(icon.image, icon.transparent));
        writeFile(folder / "mainicon.bmp", bmpwrite::encode(icon.image, Form{Header::info, 4}));
        for (const int size : {32, 48, 64, 128, 256}) {
            const std::string n = std::to_string(size);
            const std::filesystem::path dir = folder / "icons" / "hicolor" / (n + "x" + n) / "apps";
            std::filesystem::create_directories(dir);
            writeFile(dir / "zorvan.png", pngwrite::encodeRgba(size, size, artwork::mainIcon(size)));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
