#pragma once
#include "image.h"

// The program's pictures, each drawn from fixed numbers only.
namespace scenes {

Image classik();      // the numbered board and its gap
Image lakeSunset();   // p_01
Image balloons();     // p_02
Image bauhaus();      // p_03
Image harbour();      // p_04, in its 16-colour palette order
Image moonlitTree();  // p_05, two colours
Image spheres();      // p_06
Image quilt();        // p_07
Image reef();         // p_08
Image roseWindow();   // p_09

}  // namespace scenes
