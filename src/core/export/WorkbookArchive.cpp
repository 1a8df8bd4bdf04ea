/*
 * Opens a workbook as a read-only zip archive and hands out its parts, either as streams or whole.
 * StreamPart finds a part and wraps its open handle in a PartStream, which counts the bytes it
 * unpacks and fails once they pass the limits. ReadPart collects such a stream into a string, so
 * it obeys those limits as well as its own. A stream reads through the archive's handle, so it
 * must be used while the WorkbookArchive still exists.
 */
#include "core/export/WorkbookArchive.h"

#include <zip.h>

#include <algorithm>

namespace tarvin {
namespace {

// Below this a part may expand as far as it likes: small XML parts often
// compress far better than 200:1.
constexpr std::uint64_t RatioFreeBytes = 1u << 20;

// A failed zip_open leaves only a code, so a temporary error object is needed to get the message.
// The text is copied before zip_error_fini releases it.
std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Owns the zip file handle and closes it on destruction; copying is ruled out because two copies
// would close it twice.
class PartStream : public ByteSource {
 public:
  PartStream(zip_file_t* file, std::string part, std::uint64_t compressed)
      : file_(file), part_(std::move(part)), compressed_(std::max<std::uint64_t>(compressed, 1)) {}
  ~PartStream() override { zip_fclose(file_); }
  PartStream(const PartStream&) = delete;
  PartStream& operator=(const PartStream&) = delete;

  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // A failure is final: later calls return -1 again and the first message stays.
    if (!failure_.empty()) return -1;
    const zip_int64_t read = zip_fread(file_, buffer, size);
    if (read < 0) {
      failure_ = "The workbook is damaged: " + part_ + " cannot be read (" + zip_file_strerror(file_) + ").";
      return -1;
    }
    // The total is checked after unpacking, so a part can pass the limit by at most one buffer,
    // and that buffer is reported as a failure rather than as data.
    expanded_ += static_cast<std::uint64_t>(read);
    if (expanded_ > MaxExpandedPartBytes ||
        (expanded_ > RatioFreeBytes && expanded_ / compressed_ > MaxExpansionRatio)) {
      failure_ = "The workbook is refused: " + part_ + " expands beyond " +
                 std::to_string(MaxExpandedPartBytes >> 20) + " MiB or " + std::to_string(MaxExpansionRatio) +
                 " times its packed size.";
      return -1;
    }
    return static_cast<std::ptrdiff_t>(read);
  }
  std::string Failure() const override { return failure_; }

 private:
  zip_file_t* file_;
  std::string part_;
  std::uint64_t compressed_;
  std::uint64_t expanded_ = 0;
  std::string failure_;
};

}  // namespace

Result<std::unique_ptr<WorkbookArchive>> WorkbookArchive::Open(const std::filesystem::path& file) {
  int code = 0;
  // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive, so a damaged one can
  // already be refused on opening.
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    // Separates a file that could not be opened or read from one that was read but is not a usable
    // zip archive.
    return Failure{code == ZIP_ER_NOENT || code == ZIP_ER_OPEN || code == ZIP_ER_READ
                       ? "Cannot open " + file.string() + ": " + ZipErrorText(code) + "."
                       : file.string() + " is not an Excel workbook (.xlsx): " + ZipErrorText(code) + "."};
  }
  return std::unique_ptr<WorkbookArchive>(new WorkbookArchive(archive));
}

// Closes the archive without writing anything back to the file.
WorkbookArchive::~WorkbookArchive() { zip_discard(archive_); }

bool WorkbookArchive::Has(std::string_view part) const {
  // The copy supplies the terminating null that libzip needs and a string_view may lack. Case is
  // ignored, as in StreamPart, so both find the same parts.
  return zip_name_locate(archive_, std::string(part).c_str(), ZIP_FL_NOCASE) >= 0;
}

Result<std::unique_ptr<ByteSource>> WorkbookArchive::StreamPart(std::string_view part) const {
  const std::string name(part);
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE);
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The index must be known to be non-negative before it is cast to unsigned.
  if (index < 0 || zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
    return Failure{"The workbook has no part " + name + "."};
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    return Failure{"The workbook is damaged: " + name + " cannot be read (" + zip_strerror(archive_) + ")."};
  }
  // libzip marks which fields it filled in; without that mark the size is not used.
  const std::uint64_t compressed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;
  return std::unique_ptr<ByteSource>(std::make_unique<PartStream>(file, name, compressed));
}

Result<std::string> WorkbookArchive::ReadPart(std::string_view part, std::size_t maxBytes) const {
  Result<std::unique_ptr<ByteSource>> stream = StreamPart(part);
  if (!stream) return Failure{stream.error()};
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const std::ptrdiff_t read = stream.value()->Read(buffer, sizeof buffer);
    if (read < 0) return Failure{stream.value()->Failure()};
    if (read == 0) return bytes;
    // Tested before appending, so the string does not grow past maxBytes; a part of exactly that
    // size is accepted.
    if (bytes.size() + static_cast<std::size_t>(read) > maxBytes) {
      return Failure{"The workbook is refused: " + std::string(part) + " is larger than such a part can be."};
    }
    bytes.append(buffer, static_cast<std::size_t>(read));
  }
}

}  // namespace tarvin
