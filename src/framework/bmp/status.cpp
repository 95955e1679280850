/*
 * Maps each Status to fixed text; without a default case, compilers can warn when a new status is
 * not handled.
 */
#include "framework/bmp/status.h"

namespace bmp {

const char* message(Status status)
{
    switch (status) {
    case Status::notValid:
        return "Bitmap image is not valid";
    case Status::readError:
        return "Stream read error";
    case Status::tooLarge:
        return "Bitmap image is too large";
    case Status::ok:
    case Status::empty:
        break;
    }
    return "";
}

}  // namespace bmp
