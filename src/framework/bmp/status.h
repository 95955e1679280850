#pragma once

// How a decode ended (its users include bmp.h, which brings this in).
namespace bmp {

enum class Status {
    ok,         // pixels hold the image
    empty,      // zero bytes: an empty bitmap, no error
    notValid,   // not a Windows bitmap, or a form it cannot be
    readError,  // the file ends inside its headers or its colour table, or cannot be read
    tooLarge,   // the header asks for more than the request's maxPixels pixels
};

// The loader's message for a failed status; "" for ok and empty.
const char* message(Status status);

}  // namespace bmp
