/*
 * Carries record files and raw dumps from former record folders into the default one and reports
 * what happened. MoveIsDue gates both the move and its preview, and MovableFiles picks the files
 * for both, so the two agree. The existence of the new record folder is the only mark that the
 * move is done, so MoveFormerRecords has to run before anything else creates that folder. Its
 * result then serves PathAfterMove, which redirects old paths, and DescribeRecordFolderMove, which
 * writes the notice.
 */
#include "core/records/RecordFolderMove.h"

#include <algorithm>

#include "core/base/MoveFile.h"
#include "core/records/RecordFileNames.h"

namespace tarvin {
namespace {

constexpr std::string_view RawDumpExtension = ".rawdump";

// Compares the spelling after folding "." and ".." parts, without touching the disk: /a/./b equals
// /a/b, but a link is not resolved to its target.
bool SameFolder(const std::string& a, const std::string& b) {
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

// Hidden names are the temporaries of saves that never finished.
bool IsMovable(const std::filesystem::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  const std::string extension = entry.path().extension().string();
  std::error_code error;
  // is_regular_file follows links, so links to regular files need the separate is_symlink test to
  // be left out.
  return !name.empty() && name.front() != '.' && (extension == RecordFileExtension || extension == RawDumpExtension) &&
         entry.is_regular_file(error) && !entry.is_symlink(error);
}

// The list is complete before the first file moves, so the folder is not changed while it is being
// iterated. A folder that is missing or cannot be read gives an empty list; an error midway ends
// the scan with the files found so far.
std::vector<std::filesystem::path> MovableFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (IsMovable(*it)) files.push_back(it->path());
  }
  // Directory iteration has no defined order; sorting makes the moves and the notice repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

FormerFolderMove MoveFolder(const std::filesystem::path& from, const std::vector<std::filesystem::path>& files,
                            const std::filesystem::path& to) {
  FormerFolderMove result{from, 0, {}, {}};
  for (const std::filesystem::path& file : files) {
    const FileMove move = MoveFileKeeping(file, to / file.filename());
    switch (move.outcome) {
      case MoveOutcome::Moved: ++result.moved; break;
      case MoveOutcome::NameTaken: result.nameTaken.push_back(file); break;
      case MoveOutcome::Failed: result.failed.emplace_back(file, move.error); break;
      // Neither counted nor listed, so the notice does not mention such a file.
      case MoveOutcome::Gone: break;
    }
  }
  std::error_code ignored;
  std::filesystem::remove(from, ignored);  // only when nothing else is left in it
  return result;
}

std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A move is due while the data folder is the default one and its record
// folder is not there yet.
bool MoveIsDue(const std::string& dataFolder, const StandardFolders& folders) {
  if (folders.portable || !SameFolder(dataFolder, folders.data)) return false;
  std::error_code error;
  // symlink_status does not follow links, so even a dangling link under that name counts as an
  // existing folder and stops the move.
  return !std::filesystem::exists(std::filesystem::symlink_status(RecordFolder(folders.data), error));
}

}  // namespace

std::optional<RecordFolderMove> MoveFormerRecords(const std::string& dataFolder, const StandardFolders& folders) {
  if (!MoveIsDue(dataFolder, folders)) return std::nullopt;
  const std::filesystem::path to = RecordFolder(folders.data);
  RecordFolderMove result{to, {}};
  for (const std::string& former : folders.former) {
    const std::filesystem::path from = RecordFolder(former);
    const std::vector<std::filesystem::path> files = MovableFiles(from);
    // Skipped before the new folder is created: when no former folder holds files, it stays absent
    // and the move remains due for a later run.
    if (files.empty()) continue;
    std::error_code error;
    // create_directories also returns false, without an error, when the folder already exists;
    // only false together with an error is a failure. The test runs just for the first folder that
    // has files.
    if (result.folders.empty() && !std::filesystem::create_directories(to, error) && error) {
      // The new folder cannot be made: everything stays where it is, and the
      // first save reports why.
      return std::nullopt;
    }
    result.folders.push_back(MoveFolder(from, files, to));
  }
  if (result.folders.empty()) return std::nullopt;
  return result;
}

std::vector<std::filesystem::path> FormerRecordFoldersWaiting(const std::string& dataFolder,
                                                              const StandardFolders& folders) {
  std::vector<std::filesystem::path> waiting;
  if (!MoveIsDue(dataFolder, folders)) return waiting;
  for (const std::string& former : folders.former) {
    if (!MovableFiles(RecordFolder(former)).empty()) waiting.push_back(RecordFolder(former));
  }
  return waiting;
}

std::filesystem::path PathAfterMove(const RecordFolderMove& move, const std::filesystem::path& file) {
  std::error_code error;
  // A file still at its old place wins, which covers those left behind because their name was
  // taken or the move failed.
  if (std::filesystem::exists(file, error)) return file;
  // Made absolute so that a relative name can match a former folder; only the direct parent is
  // compared, not deeper subfolders.
  const std::filesystem::path folder = std::filesystem::absolute(file, error).parent_path().lexically_normal();
  for (const FormerFolderMove& former : move.folders) {
    if (folder != former.from.lexically_normal()) continue;
    const std::filesystem::path moved = move.to / file.filename();
    if (std::filesystem::exists(moved, error)) return moved;
  }
  return file;
}

std::string DescribeRecordFolderMove(const RecordFolderMove& move) {
  std::string text = "Tarvin now keeps record files in " + move.to.string() + ".";
  for (const FormerFolderMove& folder : move.folders) {
    // When every file of a folder was left behind, only the reasons below are printed.
    if (folder.moved > 0) {
      text += "\nMoved " + Plural(folder.moved, "file", "files") + " there from " + folder.from.string() + ".";
    }
    for (const std::filesystem::path& file : folder.nameTaken) {
      text += "\nLeft " + file.string() + " where it is: " + move.to.string() + " already holds a file of that name.";
    }
    for (const auto& [file, error] : folder.failed) {
      text += "\nLeft " + file.string() + " where it is: it could not be moved (" + error.message() + ").";
    }
  }
  return text;
}

}  // namespace tarvin
