#pragma once

// What lies in detail/ is the reader's own: its headers are for the sources of
// framework/bmp/ alone, which the reader's target builds with
// ZORVAN_BMP_INSIDE defined. Everyone else includes framework/bmp/bmp.h (or
// icon_file.h); what a user needs of the inside, such as the rows of a
// picture one by one, is an entry there.
#ifndef ZORVAN_BMP_INSIDE
#error "framework/bmp/detail/ is the reader's own: include framework/bmp/bmp.h"
#endif
