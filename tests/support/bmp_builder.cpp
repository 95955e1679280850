/*
 * Turns a description of a BMP into the bytes of a file, so that tests can make both regular and
 * deliberately odd ones. packRows turns pixel values into stored rows, which a caller puts in the
 * form's pixels; build then writes the headers, masks, colour table and those pixels in file
 * order. build copies the pixels as they are and does not check them against the stated size.
 */
#include "bmp_builder.h"

#include <algorithm>

namespace bmptest {
namespace {

// Writes the low 16 bits, low byte first; higher bits are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v);
    put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> build(const BmpForm& form)
{
    std::vector<uint8_t> info;
    put32(info, form.headerBytes);
    // The 12-byte header has 16-bit sizes and no compression field.
    if (form.headerBytes == 12) {
        put16(info, uint32_t(form.width));
        put16(info, uint32_t(form.height));
        put16(info, form.planes);
        put16(info, form.bits);
    } else {
        put32(info, uint32_t(form.width));
        put32(info, uint32_t(form.height));
        put16(info, form.planes);
        put16(info, form.bits);
        put32(info, form.compression);
        put32(info, uint32_t(form.pixels.size()));
        put32(info, 2835);
        put32(info, 2835);
        put32(info, form.coloursUsed);
        put32(info, 0);
    }
    std::vector<uint8_t> masks;
    if (form.masks)
        for (uint32_t m : *form.masks)
            put32(masks, m);
    // Longer headers hold the masks themselves, from byte 40. Clearing the separate copy keeps
    // them from being written twice.
    if (form.headerBytes > 40) {
        if (form.masks)
            info.insert(info.end(), masks.begin(), masks.end());
        masks.clear();
        info.resize(form.headerBytes, 0);
        if (form.headerBytes >= 56)
            info[52] = info[53] = info[54] = info[55] = 0xFF;  // an alpha mask, to be ignored
    }
    std::vector<uint8_t> table;
    // Blue comes first: 0x112233 is stored as 33 22 11, plus a zero byte unless the header has 12
    // bytes.
    for (uint32_t rgb : form.palette) {
        table.push_back(uint8_t(rgb));
        table.push_back(uint8_t(rgb >> 8));
        table.push_back(uint8_t(rgb >> 16));
        if (form.headerBytes != 12)
            table.push_back(0);
    }

    // The file header takes 14 bytes, so a 40-byte header with 256 colours puts the pixels at 14 +
    // 40 + 1024 = 1078.
    const uint32_t start = uint32_t(14 + info.size() + masks.size() + table.size());
    std::vector<uint8_t> out{'B', 'M'};
    put32(out, uint32_t(start + form.pixels.size()));
    put32(out, 0);
    // Changes only the stated offset; the pixels still follow the table.
    put32(out, form.pixelOffset.value_or(start));
    for (const std::vector<uint8_t>* part :
         std::initializer_list<const std::vector<uint8_t>*>{&info, &masks, &table, &form.pixels})
        out.insert(out.end(), part->begin(), part->end());
    return out;
}

std::vector<uint8_t> packRows(const std::vector<std::vector<uint32_t>>& values, uint16_t bits, bool topDown)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::vector<uint32_t>& row = values[topDown ? i : values.size() - 1 - i];
        const size_t rowStart = out.size();
        if (bits < 8) {
            const size_t perByte = 8 / bits;
            for (size_t x = 0; x < row.size(); x += perByte) {
                uint32_t byte = 0;
                // The leftmost pixel takes the highest bits: at 4 bits the shifts are 4 and 0.
                // Values must fit in bits.
                for (size_t k = 0; k < perByte && x + k < row.size(); ++k)
                    byte |= row[x + k] << (8 - bits * (k + 1));
                out.push_back(uint8_t(byte));
            }
        } else {
            for (uint32_t v : row)
                for (int b = 0; b < bits / 8; ++b)
                    out.push_back(uint8_t(v >> (8 * b)));
        }
        // Rows are padded with zeros to a multiple of 4 bytes.
        while ((out.size() - rowStart) % 4 != 0)
            out.push_back(0);
    }
    return out;
}

}  // namespace bmptest
