// write_pictures DIR: writes the benchmark's 4000 x 3000 pictures to DIR as
// NAME.bmp, one per form, for the whole-process comparison with Qt's reader.
#include <cstdio>
#include <string>

#include "test_pictures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_pictures DIR\n");
        return 2;
    }
    using readerbench::Form;
    for (Form form : {Form::bgr24, Form::bitfields32, Form::paletted8, Form::rle8}) {
        const std::vector<uint8_t>& file = readerbench::pictureFile(form);
        const std::string path = std::string(argv[1]) + "/" + readerbench::formName(form) + ".bmp";
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
