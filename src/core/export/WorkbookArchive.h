#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/Result.h"
#include "core/export/ByteSource.h"

struct zip;

namespace tarvin {

// A workbook is a zip archive from outside: each part is expanded with a cap
// on its size and on how far it expands, so a crafted archive cannot fill the
// memory or the disk.
inline constexpr std::uint64_t MaxExpandedPartBytes = 512ull << 20;
inline constexpr std::uint64_t MaxExpansionRatio = 200;

class WorkbookArchive {
 public:
  // Fails when the file is missing, unreadable or not a complete zip archive.
  static Result<std::unique_ptr<WorkbookArchive>> Open(const std::filesystem::path& file);
  ~WorkbookArchive();
  WorkbookArchive(const WorkbookArchive&) = delete;
  WorkbookArchive& operator=(const WorkbookArchive&) = delete;

  // Part names are compared without regard to case, as workbooks expect.
  bool Has(std::string_view part) const;
  // A small part whole; fails when it expands beyond maxBytes.
  Result<std::string> ReadPart(std::string_view part, std::size_t maxBytes) const;
  // A part of any size read piece by piece under the caps above.
  Result<std::unique_ptr<ByteSource>> StreamPart(std::string_view part) const;

 private:
  explicit WorkbookArchive(zip* archive) : archive_(archive) {}
  zip* archive_;
};

}  // namespace tarvin
