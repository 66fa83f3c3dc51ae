/*
 * Encodes straight-alpha RGBA images as PNG files in memory and writes each file out in one go.
 * Both public writers end in writeFile, which emits the signature, then IHDR, an optional PLTE, a
 * single zlib-compressed IDAT and IEND. writeChunk frames each chunk with a big-endian length and
 * a CRC-32 over its type and data. writePng feeds writeFile rows filtered one by one by
 * filterRows. writeOneBitPalettePng builds its own packed rows and palette, and gives up before
 * anything is written when the image cannot be expressed in two opaque colours.
 */
#include "PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace
{
    // Table-driven reflected CRC-32, as PNG uses to check chunks. The value is inverted on entry
    // and exit, so passing an earlier result as crc continues the same checksum over more bytes;
    // the default 0 starts a new one.
    uint32_t crc32 (const uint8_t* data, size_t size, uint32_t crc = 0)
    {
        // Built once, on the first call, and shared by every later call; entry n is the CRC of the
        // single byte n after eight shift-and-xor steps.
        static const auto table = []
        {
            std::array<uint32_t, 256> t {};
            for (uint32_t n = 0; n < 256; ++n)
            {
                auto c = n;
                for (int k = 0; k < 8; ++k)
                    c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
                t[n] = c;
            }
            return t;
        }();

        crc = ~crc;
        // Each byte is folded into the low eight bits of the running value through the table,
        // while the rest shifts down.
        for (size_t i = 0; i < size; ++i)
            crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
        return ~crc;
    }

    // PNG stores every multi-byte integer most significant byte first, so 0x00000102 goes out as
    // 00 00 01 02.
    void putBigEndian (juce::MemoryOutputStream& out, uint32_t v)
    {
        const uint8_t b[4] = { uint8_t (v >> 24), uint8_t (v >> 16), uint8_t (v >> 8), uint8_t (v) };
        out.write (b, 4);
    }

    // Emits length, type, data and CRC. The length counts the data only, while the CRC covers type
    // and data together, which is why the four type bytes are joined to the data in one block
    // first. type must point at exactly four characters; data may be null when size is 0, as for
    // IEND.
    void writeChunk (juce::MemoryOutputStream& out, const char* type, const void* data, size_t size)
    {
        juce::MemoryBlock typeAndData (type, 4);
        typeAndData.append (data, size);
        putBigEndian (out, static_cast<uint32_t> (size));
        out.write (typeAndData.getData(), typeAndData.getSize());
        putBigEndian (out, crc32 (static_cast<const uint8_t*> (typeAndData.getData()), typeAndData.getSize()));
    }

    // Picks whichever of left (a), up (b) and upper-left (c) is nearest to a + b - c, with ties
    // going to a, then b. Example: a 10, b 20, c 15 gives p 15 and distances 5, 5, 0, so c wins.
    uint8_t paeth (int a, int b, int c)
    {
        const int p = a + b - c;
        const int pa = std::abs (p - a), pb = std::abs (p - b), pc = std::abs (p - c);
        if (pa <= pb && pa <= pc) return static_cast<uint8_t> (a);
        return static_cast<uint8_t> (pb <= pc ? b : c);
    }

    // Each row gets the filter whose output has the smallest sum of magnitudes, the usual
    // heuristic that keeps the compressed files small.
    std::vector<uint8_t> filterRows (const StraightRgba& image)
    {
        // Bytes per row at 4 bytes per pixel, so the left neighbour of any byte is 4 bytes back.
        const size_t stride = static_cast<size_t> (image.width) * 4;
        std::vector<uint8_t> out;
        // Each output row is one filter-type byte followed by the filtered row.
        out.reserve ((stride + 1) * static_cast<size_t> (image.height));
        std::vector<uint8_t> zeroRow (stride, 0), candidate (stride), best (stride);

        for (int y = 0; y < image.height; ++y)
        {
            const uint8_t* row = image.bytes.data() + stride * static_cast<size_t> (y);
            // For the first row, the row above counts as all zeros.
            const uint8_t* up = y > 0 ? row - stride : zeroRow.data();
            long bestScore = -1;
            uint8_t bestType = 0;

            for (uint8_t type = 0; type < 5; ++type)
            {
                long score = 0;
                for (size_t i = 0; i < stride; ++i)
                {
                    // Bytes left of the first pixel count as zero, both in this row and in the row
                    // above.
                    const int a = i >= 4 ? row[i - 4] : 0, b = up[i], c = i >= 4 ? up[i - 4] : 0;
                    int predicted = 0;
                    switch (type)
                    {
                        case 1: predicted = a; break;
                        case 2: predicted = b; break;
                        case 3: predicted = (a + b) / 2; break;
                        case 4: predicted = paeth (a, b, c); break;
                        default: break;
                    }
                    // The subtraction wraps modulo 256, so the decoder's addition modulo 256
                    // restores the byte exactly.
                    candidate[i] = static_cast<uint8_t> (row[i] - predicted);
                    // Residues are read as signed, so 255 scores 1 and 128 scores 128: values near
                    // zero on either side count as small.
                    score += std::abs (static_cast<int8_t> (candidate[i]));
                }
                // The strict comparison keeps the lowest filter type on a tie. Swapping instead of
                // copying keeps the winner in best; the stale bytes left in candidate are all
                // overwritten by the next type tried.
                if (bestScore < 0 || score < bestScore)
                {
                    bestScore = score;
                    bestType = type;
                    best.swap (candidate);
                }
            }

            out.push_back (bestType);
            out.insert (out.end(), best.begin(), best.end());
        }
        return out;
    }

    // Signature, header (bit depth and colour type), optional palette, the filtered rows
    // compressed, end; then the file.
    bool writeFile (const juce::File& file, int width, int height, uint8_t bitDepth, uint8_t colourType,
                    const std::vector<uint8_t>& palette, const std::vector<uint8_t>& filteredRows)
    {
        // The whole file is built in memory first, so nothing touches the target until
        // replaceWithData.
        juce::MemoryOutputStream png;
        const uint8_t signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
        png.write (signature, sizeof (signature));

        juce::MemoryOutputStream header;
        // IHDR is width and height as 32-bit big-endian values, followed by five format bytes.
        putBigEndian (header, static_cast<uint32_t> (width));
        putBigEndian (header, static_cast<uint32_t> (height));
        const uint8_t format[5] = { bitDepth, colourType, 0, 0, 0 }; // deflate, adaptive filters, no interlace
        header.write (format, sizeof (format));
        writeChunk (png, "IHDR", header.getData(), header.getDataSize());

        if (! palette.empty())
            writeChunk (png, "PLTE", palette.data(), palette.size());

        juce::MemoryOutputStream compressed;
        {
            juce::GZIPCompressorOutputStream zlib (compressed, 9); // window bits 0: zlib framing, as PNG wants
            zlib.write (filteredRows.data(), filteredRows.size());
        }
        // compressed is read only after the compressor's block has closed, because destroying the
        // compressor finishes the stream.
        writeChunk (png, "IDAT", compressed.getData(), compressed.getDataSize());
        writeChunk (png, "IEND", nullptr, 0);

        // Creates the parent folder if needed; its result is not checked, and only
        // replaceWithData's result is returned.
        file.getParentDirectory().createDirectory();
        return file.replaceWithData (png.getData(), png.getDataSize());
    }
}

bool writePng (const StraightRgba& image, const juce::File& file)
{
    // Colour type 6 at bit depth 8: four bytes per pixel, stored as the filtered bytes of image,
    // with no palette.
    return writeFile (file, image.width, image.height, 8, 6, {}, filterRows (image)); // 8-bit RGBA
}

bool writeOneBitPalettePng (const StraightRgba& image, const juce::File& file)
{
    std::vector<uint8_t> palette; // R, G, B per entry
    // Eight pixels per byte, rounded up: a width of 10 needs 2 bytes, and the last 6 bits are
    // padding.
    const size_t rowBytes = (static_cast<size_t> (image.width) + 7) / 8;
    std::vector<uint8_t> rows;
    rows.reserve ((rowBytes + 1) * static_cast<size_t> (image.height));

    for (int y = 0; y < image.height; ++y)
    {
        rows.push_back (0); // filter type none: one-bit rows gain nothing from prediction
        const size_t rowStart = rows.size();
        // New bytes start at zero, so pixels of palette index 0 need no write.
        rows.resize (rowStart + rowBytes, 0);

        for (int x = 0; x < image.width; ++x)
        {
            // Byte offset of pixel (x, y), the same arithmetic as StraightRgba::pixel.
            const uint8_t* p = image.bytes.data() + (static_cast<size_t> (y) * static_cast<size_t> (image.width) + static_cast<size_t> (x)) * 4;
            // A single pixel that is not fully opaque fails the whole image, since no transparency
            // is written.
            if (p[3] != 255)
                return false;

            size_t index = 0;
            // Linear search over at most two RGB triples for the pixel's colour; index ends at the
            // entry count when none matches.
            while (index * 3 < palette.size() && ! std::equal (p, p + 3, palette.begin() + static_cast<long> (index * 3)))
                ++index;
            // The first new colour becomes index 0 and the second index 1; a third one fails.
            if (index * 3 == palette.size())
            {
                if (index == 2)
                    return false;
                palette.insert (palette.end(), p, p + 3);
            }

            // Leftmost pixel in the most significant bit.
            if (index == 1)
                rows[rowStart + static_cast<size_t> (x) / 8] |= static_cast<uint8_t> (0x80u >> (x % 8));
        }
    }

    // Only an image with no pixels reaches here with an empty palette.
    if (palette.empty())
        return false;

    // Colour type 3 at bit depth 1, with one or two palette entries in order of first appearance.
    return writeFile (file, image.width, image.height, 1, 3, palette, rows); // 1-bit palette
}
