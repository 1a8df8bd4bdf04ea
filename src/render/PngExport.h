#pragma once
#include <QImage>
#include <filesystem>
#include <string>

namespace tarvin::render {

// Writes the image as a PNG through a temporary file beside `file` that is
// renamed over it, so a failed write never leaves a half picture behind (file
// managers keep whatever a thumbnailer leaves). On failure `error` says why.
bool WritePng(const QImage& image, const std::filesystem::path& file, std::string& error);

}  // namespace tarvin::render
