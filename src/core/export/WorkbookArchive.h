#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
  // Nothing (and `error` says why) when the file is missing, unreadable or not
  // a complete zip archive.
  static std::unique_ptr<WorkbookArchive> Open(const std::filesystem::path& file, std::string& error);
  ~WorkbookArchive();
  WorkbookArchive(const WorkbookArchive&) = delete;
  WorkbookArchive& operator=(const WorkbookArchive&) = delete;

  // Part names are compared without regard to case, as workbooks expect.
  bool Has(std::string_view part) const;
  // A small part whole, at most maxBytes expanded; false and `error` otherwise.
  bool ReadPart(std::string_view part, std::size_t maxBytes, std::string& bytes, std::string& error) const;
  // A part of any size read piece by piece under the caps above.
  std::unique_ptr<ByteSource> StreamPart(std::string_view part, std::string& error) const;

 private:
  explicit WorkbookArchive(zip* archive) : archive_(archive) {}
  zip* archive_;
};

}  // namespace tarvin
