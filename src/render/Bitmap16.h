#pragma once
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvin::render {

inline constexpr int BitmapHeaderSize = 54;

// Bytes per stored row: two per pixel, padded to a multiple of four.
int Bitmap16RowStride(int width);

// The image as a Windows bitmap of 16 bits per pixel (5-5-5 RGB), rows
// stored bottom-up after the 14-byte file and 40-byte information headers.
std::vector<std::uint8_t> EncodeBitmap16(const QImage& image);

// Writes the bitmap as every export replaces its file (a new hidden file
// beside it, synced and renamed over it), so a failed write leaves an
// existing file whole. On failure `error` says why.
bool WriteBitmap16(const QImage& image, const std::filesystem::path& file, std::string& error);

}  // namespace tarvin::render
