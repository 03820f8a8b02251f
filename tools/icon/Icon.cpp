// Icon: draws the game's icon (packaging/longshot.svg, the same shapes in the same order) as a
// square PNG of any size, so the desktop has a sharp picture at every size it asks for.
//
// Usage: longshot_icon --size N --output FILE.png

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include <stb_image_write.h>

namespace {

struct Colour {
  float r, g, b;
};

Colour Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f};
}

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The field through the lens: sky to a hazy horizon, then grass darkening towards the eye.
Colour Field(float y) {
  const float t = std::clamp((y - 28.0f) / 200.0f, 0.0f, 1.0f);
  if (t < 0.55f) return Mix(Hex(0x8fb8d8), Hex(0xe8d9b0), t / 0.55f);
  if (t < 0.56f) return Mix(Hex(0xe8d9b0), Hex(0x7d8f4e), (t - 0.55f) / 0.01f);
  return Mix(Hex(0x7d8f4e), Hex(0x4f5f2e), (t - 0.56f) / 0.44f);
}

bool InCircle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool InRect(float x, float y, float left, float top, float width, float height) {
  return x >= left && x <= left + width && y >= top && y <= top + height;
}

// One point of the 256-unit design, with alpha: 0 outside the icon's disc.
std::array<float, 4> Design(float x, float y) {
  if (!InCircle(x, y, 128, 128, 124)) return {0, 0, 0, 0};
  Colour c = Hex(0x1b1d1f);
  if (InCircle(x, y, 128, 128, 100)) {
    c = Field(y);
    if (InRect(x, y, 150, 118, 10, 26) || InCircle(x, y, 155, 113, 6)) c = Hex(0x3a3026);
    const Colour line = Hex(0x101010);
    const bool thick =
        (std::abs(y - 128) <= 3 && (x <= 110 || x >= 146)) || (std::abs(x - 128) <= 3 && (y <= 110 || y >= 146));
    const bool thin = (std::abs(y - 128) <= 1 && x > 110 && x < 146) || (std::abs(x - 128) <= 1 && y > 110 && y < 146);
    if (thick || thin) c = line;
    if (InCircle(x, y, 128, 128, 4)) c = Hex(0xd42a1e);
  }
  const float fromCentre = std::hypot(x - 128, y - 128);
  if (std::abs(fromCentre - 100) <= 3) c = Hex(0x000000);
  return {c.r, c.g, c.b, 1};
}

}  // namespace

int main(int argc, char** argv) {
  int size = 64;
  std::string output;
  CLI::App cli{"Draws the game's icon as a PNG."};
  cli.add_option("--size", size, "Width and height in pixels")->check(CLI::Range(8, 1024))->required();
  cli.add_option("--output", output, "The PNG file to write")->required();
  CLI11_PARSE(cli, argc, argv);

  // Four by four samples a pixel, so small sizes keep the crosshair's weight.
  constexpr int kSamples = 4;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
  const float scale = 256.0f / static_cast<float>(size);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      std::array<float, 4> sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const auto sample = Design((px + (sx + 0.5f) / kSamples) * scale, (py + (sy + 0.5f) / kSamples) * scale);
          for (int i = 0; i < 3; ++i) sum[i] += sample[i] * sample[3];
          sum[3] += sample[3];
        }
      unsigned char* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
      const float alpha = sum[3] / (kSamples * kSamples);
      for (int i = 0; i < 3; ++i)
        out[i] = static_cast<unsigned char>(std::lround(sum[3] > 0 ? 255.0f * sum[i] / sum[3] : 0.0f));
      out[3] = static_cast<unsigned char>(std::lround(255.0f * alpha));
    }
  if (!stbi_write_png(output.c_str(), size, size, 4, pixels.data(), size * 4)) {
    std::cerr << "longshot_icon: cannot write " << output << '\n';
    return 1;
  }
  return 0;
}
