/*
 * Writes an icon design as SVG text, one element for each mark. Every mark passes through element,
 * which first has paintOf turn its paint into either a plain colour or a reference to a gradient.
 * Gradient definitions gather in one Definitions object shared by all marks of a document, and
 * toSvg puts them ahead of the elements once the last mark is done.
 */
#include "icon_svg.h"

#include <cstdio>

namespace artwork::icon {
namespace {

// A coordinate to a hundredth of a pixel, without trailing zeros.
std::string number(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(v));
    std::string out = text;
    // The format always writes two decimals, so the zeros removed lie behind the point: 50.00
    // becomes "50." and then "50", never "5".
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.')
        out.pop_back();
    // A tiny negative value such as -0.001 is printed as -0.00 and would end up as "-0".
    return out == "-0" ? "0" : out;
}

std::string colour(Rgb c)
{
    char text[8];
    // Six digits keep leading zeros, as in #0E4A1A; with the sign and the terminator they fill the
    // buffer exactly.
    std::snprintf(text, sizeof text, "#%06X", unsigned(pack(c)));
    return text;
}

std::string point(Vec2 p)
{
    return number(p.x) + "," + number(p.y);
}

// Gradients are defined once, before the marks, and named by number.
struct Definitions {
    // The count gives each gradient an id of its own, so one object must serve the whole document.
    std::string text;
    int gradients = 0;
};

// The fill or stroke of a paint.
std::string paintOf(const Paint& paint, Definitions& definitions)
{
    if (paint.y1 <= paint.y0)
        return colour(paint.top);
    const std::string id = "shade" + std::to_string(++definitions.gradients);
    // With userSpaceOnUse, y0 and y1 are coordinates of the drawing; by default they would be
    // taken relative to the element's box.
    definitions.text += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" +
                        number(paint.y0) + "\" x2=\"0\" y2=\"" + number(paint.y1) +
                        "\"><stop offset=\"0\" stop-color=\"" + colour(paint.top) +
                        "\"/><stop offset=\"1\" stop-color=\"" + colour(paint.bottom) + "\"/></linearGradient>";
    return "url(#" + id + ")";
}

std::string element(const Mark& mark, Definitions& definitions)
{
    const std::string paint = paintOf(mark.paint, definitions);
    switch (mark.kind) {
    case Mark::Kind::box: {
        // A mark stores two corners but rect wants a size: (8, 8) to (248, 248) is written with a
        // width of 240.
        const Vec2 a = mark.points[0][0], b = mark.points[0][1];
        std::string e = "<rect x=\"" + number(a.x) + "\" y=\"" + number(a.y) + "\" width=\"" + number(b.x - a.x) +
                        "\" height=\"" + number(b.y - a.y) + "\"";
        if (mark.size > 0)
            e += " rx=\"" + number(mark.size) + "\"";
        return e + " fill=\"" + paint + "\"/>";
    }
    case Mark::Kind::polygon: {
        std::string points;
        for (const Vec2& p : mark.points[0])
            points += (points.empty() ? "" : " ") + point(p);
        return "<polygon points=\"" + points + "\" fill=\"" + paint + "\"/>";
    }
    case Mark::Kind::strokes:
        break;
    }
    std::string path;
    // Each polyline starts with its own M, so the two bars of a cross stay unconnected within one
    // path.
    for (const std::vector<Vec2>& line : mark.points)
        for (size_t i = 0; i < line.size(); ++i)
            path += (path.empty() ? "" : " ") + std::string(i == 0 ? "M" : "L") + point(line[i]);
    return "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + paint + "\" stroke-width=\"" + number(mark.size) +
           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
}

}  // namespace

std::string toSvg(const Design& design)
{
    // The body is built before the document's head, since only then are all gradients known.
    Definitions definitions;
    std::string body;
    for (const Mark& mark : design.marks)
        body += element(mark, definitions) + "\n";
    const std::string size = std::to_string(design.size);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n";
    if (!definitions.text.empty())
        svg += "<defs>" + definitions.text + "</defs>\n";
    return svg + body + "</svg>\n";
}

}  // namespace artwork::icon
