#include "picture_set.h"

#include "bmp_writer.h"
#include "palettes.h"
#include "quantize.h"
#include "scenes.h"

namespace {

using bmpwrite::Encoding;
using bmpwrite::Form;
using bmpwrite::Header;

// A picture stored in direct colour as it is drawn.
PictureFile direct(const char* name, Image (*scene)(), Form form)
{
    return {name, [scene, form] { return bmpwrite::encode(scene(), form); }};
}

// Together the pictures cover the bitmap forms the program must read:
// 1, 4, 8, 16, 24 and 32 bits, run-length coded 4 and 8 bits, 5-6-5 bit
// fields, the OS/2 header and the large Windows header, rows from the top,
// widths that need row padding, and a picture larger than the board.
std::vector<PictureFile> build()
{
    return {
        direct("classik.bmp", scenes::classik, Form{Header::info, 24}),
        direct("p_01.bmp", scenes::lakeSunset, Form{Header::info, 24}),
        {"p_02.bmp",
         [] {
             const Image art = scenes::balloons();
             return bmpwrite::encode(quantize::map(art, quantize::medianCut(art, 256), 0.85f), Form{Header::info, 8});
         }},
        {"p_03.bmp",
         [] {
             const Image art = scenes::bauhaus();
             return bmpwrite::encode(quantize::map(art, quantize::medianCut(art, 48), 0.0f),
                                     Form{Header::info, 8, Encoding::rle});
         }},
        {"p_04.bmp",
         [] {
             return bmpwrite::encode(quantize::map(scenes::harbour(), palettes::harbour(), 0.0f),
                                     Form{Header::info, 4, Encoding::rle});
         }},
        {"p_05.bmp",
         [] {
             return bmpwrite::encode(quantize::map(scenes::moonlitTree(), palettes::moonlight(), 0.0f),
                                     Form{Header::info, 1});
         }},
        direct("p_06.bmp", scenes::spheres, Form{Header::info, 16, Encoding::bitfields}),
        direct("p_07.bmp", scenes::quilt, Form{Header::info, 32, Encoding::plain, true}),
        {"p_08.bmp",
         [] {
             const Image art = scenes::reef();
             return bmpwrite::encode(quantize::map(art, quantize::medianCut(art, 256), 0.75f), Form{Header::core, 8});
         }},
        direct("p_09.bmp", scenes::roseWindow, Form{Header::v5, 24}),
    };
}

}  // namespace

const std::vector<PictureFile>& pictureSet()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<PictureFile> set = build();
    return set;
}
