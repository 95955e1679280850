#pragma once
#include <string>

#include "icon_design.h"

namespace artwork::icon {

// The design as an SVG document whose view box is the design's size, each
// mark one element, drawn in the design's order.
std::string toSvg(const Design& design);

}  // namespace artwork::icon
