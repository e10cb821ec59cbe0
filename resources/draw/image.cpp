/*
 * Implements a clipped pixel raster and saves it as a palette bitmap or a monochrome cursor. The
 * shape methods all plot through Set, so a shape may overhang the edges. Both writers assemble the
 * whole file in a Bytes buffer, header first and pixel rows from the bottom up, and touch the disk
 * only in the final Save.
 */
#include "resources/draw/image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>

namespace draw {

namespace {

class Bytes {
 public:
  void U8(int v) { data_.push_back(static_cast<char>(v & 255)); }
  // Low byte first, as the Windows formats need: 1078 (0x436) goes out through U32 as 36 04 00 00.
  void U16(int v) { U8(v); U8(v >> 8); }
  void U32(uint32_t v) { U16(int(v & 0xFFFF)); U16(int(v >> 16)); }
  size_t Size() const { return data_.size(); }
  void Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out.write(data_.data(), static_cast<std::streamsize>(data_.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
  }

 private:
  std::vector<char> data_;
};

// Rows are padded to whole 32-bit words: 18 pixels of 4 bits are 72 bits, which round up to 3
// words, 12 bytes.
int RowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

}  // namespace

Image::Image(int width, int height, Rgb fill)
    : Width(width), Height(height), Pixels(size_t(width) * size_t(height), fill) {}

void Image::Set(int x, int y, Rgb c) {
  if (x >= 0 && y >= 0 && x < Width && y < Height) Pixels[size_t(y) * Width + x] = c;
}

// Unlike Set, there is no bounds check; the caller must stay inside the image.
Rgb Image::Get(int x, int y) const { return Pixels[size_t(y) * Width + x]; }

void Image::FillRect(int left, int top, int right, int bottom, Rgb c) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) Set(x, y, c);
}

void Image::Line(int x0, int y0, int x1, int y1, Rgb c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Bresenham's method: err tracks the drift from the true line, and one pass may step in x, y or
  // both, so every slope and direction shares this loop.
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void Image::FillEllipse(int cx, int cy, int rx, int ry, Rgb c) {
  // The added 0.5 keeps the divisor above zero for a zero radius. With radii of 1, (1, 0) gives
  // 0.67 and is filled, while (1, 1) gives 1.33 and is not.
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if (double(x * x) / (rx * rx + 0.5) + double(y * y) / (ry * ry + 0.5) <= 1.0) Set(cx + x, cy + y, c);
}

void Image::Polygon(const std::vector<std::pair<int, int>>& pts, Rgb c) {
  // Even-odd scan fill through pixel centres, then the outline.
  for (int y = 0; y < Height; ++y) {
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      auto [x0, y0] = pts[i];
      auto [x1, y1] = pts[(i + 1) % pts.size()];
      // Each edge owns its upper end but not its lower one, so a vertex where the outline passes
      // through a row counts once and crossings stay paired. Horizontal edges never match, which
      // also avoids dividing by zero.
      if ((y0 <= y && y < y1) || (y1 <= y && y < y0))
        xs.push_back(x0 + double(y - y0) * (x1 - x0) / double(y1 - y0));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = int(std::ceil(xs[i])); x <= int(std::floor(xs[i + 1])); ++x) Set(x, y, c);
  }
  for (size_t i = 0; i < pts.size(); ++i)
    Line(pts[i].first, pts[i].second, pts[(i + 1) % pts.size()].first,
         pts[(i + 1) % pts.size()].second, c);
}

void WriteBmp(const std::string& path, const Image& image, int bits) {
  if (bits != 4 && bits != 8) throw std::invalid_argument("4 or 8 bits per pixel");
  std::map<Rgb, int> palette;
  // The mask drops the top byte, so kTransparent is stored as black here.
  for (Rgb c : image.Pixels) palette.emplace(c & 0xFFFFFF, 0);
  const size_t colours = size_t(1) << bits;
  if (palette.size() > colours) throw std::runtime_error(path + ": too many colours");
  int index = 0;
  // Indices follow ascending colour value, the map's order.
  for (auto& [c, i] : palette) i = index++;

  const int row = RowBytes(image.Width, bits);
  // Pixels start after both headers and the full colour table, used or not: 118 bytes in at 4
  // bits, 1078 at 8.
  const uint32_t offset = 14 + 40 + uint32_t(colours) * 4;
  const uint32_t size = offset + uint32_t(row) * image.Height;
  Bytes b;
  b.U8('B'); b.U8('M'); b.U32(size); b.U32(0); b.U32(offset);
  b.U32(40); b.U32(uint32_t(image.Width)); b.U32(uint32_t(image.Height)); b.U16(1); b.U16(bits);
  b.U32(0); b.U32(uint32_t(row) * image.Height); b.U32(2835); b.U32(2835);
  b.U32(uint32_t(colours)); b.U32(0);
  std::vector<Rgb> ordered(colours, 0);
  for (auto& [c, i] : palette) ordered[size_t(i)] = c;
  // Table entries are blue, green, red and a zero byte.
  for (Rgb c : ordered) { b.U8(int(c)); b.U8(int(c >> 8)); b.U8(int(c >> 16)); b.U8(0); }
  for (int y = image.Height - 1; y >= 0; --y) {
    std::vector<int> line(size_t(row), 0);
    for (int x = 0; x < image.Width; ++x) {
      const int v = palette[image.Get(x, y) & 0xFFFFFF];
      // At 4 bits two pixels share a byte, the left one in the high half: indices 3 and 5 make
      // 0x35.
      if (bits == 8) line[size_t(x)] = v;
      else line[size_t(x / 2)] |= (x % 2 == 0) ? v << 4 : v;
    }
    for (int v : line) b.U8(v);
  }
  b.Save(path);
}

void WriteCursor(const std::string& path, const Image& image, int hotX, int hotY) {
  if (image.Width != 32 || image.Height != 32) throw std::invalid_argument("cursors are 32 x 32");
  // Colour (XOR) plane of one bit, then the AND mask: transparent pixels are 1 in the mask.
  const int row = 4;
  // Info header, two palette entries and two 128-byte planes: 304 bytes.
  const uint32_t bitmapSize = 40 + 8 + 2 * row * 32;
  Bytes b;
  b.U16(0); b.U16(2); b.U16(1);
  b.U8(32); b.U8(32); b.U8(2); b.U8(0); b.U16(hotX); b.U16(hotY); b.U32(bitmapSize); b.U32(6 + 16);
  // The height is given as 64 because the two 32-row planes are stacked.
  b.U32(40); b.U32(32); b.U32(64); b.U16(1); b.U16(1); b.U32(0); b.U32(0); b.U32(0); b.U32(0);
  b.U32(2); b.U32(0);
  b.U32(0x000000); b.U32(0xFFFFFF);
  for (int plane = 0; plane < 2; ++plane)
    for (int y = 31; y >= 0; --y)
      for (int byte = 0; byte < row; ++byte) {
        int v = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const Rgb c = image.Get(byte * 8 + bit, y);
          // Transparent pixels are 0 in the colour plane and 1 in the mask, which leaves the
          // screen unchanged.
          const bool set = plane == 0 ? (c != kTransparent && (c & 0xFFFFFF) != 0) : c == kTransparent;
          if (set) v |= 0x80 >> bit;
        }
        b.U8(v);
      }
  b.Save(path);
}

}  // namespace draw
