// Draws the program's ten pictures and writes them as Windows bitmaps into
// the folder given on the command line.
#include <cstdio>
#include <exception>
#include <string>

#include "bmp_writer.h"
#include "byte_writer.h"
#include "picture_set.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    try {
        for (const PictureFile& picture : pictureSet())
            writeFile(folder + picture.name, picture.encode());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
