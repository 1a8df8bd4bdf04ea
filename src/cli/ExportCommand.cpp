/*
 * Exports a record file as pictures, a PDF report, a workbook or CSV, several at once if asked.
 * RunExport checks the options first, then loads the file into one LoggerState, narrows it to the
 * requested time window and passes that same state to each exporter, so all outputs cover the same
 * readings. Outputs are written in a fixed order, and the first failure ends the command; files
 * written before it stay.
 */
#include "cli/ExportCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>
#include <regex>

#include "cli/CliContext.h"
#include "cli/LimitsOption.h"
#include "cli/OffscreenApplication.h"
#include "cli/QueryWindow.h"
#include "cli/RecordAttestation.h"
#include "core/export/CsvExport.h"
#include "core/export/WorkbookExport.h"
#include "core/crypto/SealingKey.h"
#include "core/records/RecordSeal.h"
#include "core/state/LoggerState.h"
#include "render/Bitmap16.h"
#include "render/GraphImage.h"
#include "render/PngExport.h"
#include "render/report/PdfReport.h"

namespace tarvin::cli {
namespace {

// Largest width or height in pixels, inclusive; ParseSize enforces it and the error text quotes
// it.
constexpr int MaxSide = 8192;

// An empty output name means that output was not asked for; RunExport decides by this alone what
// to write.
struct ExportOptions {
  std::string file;
  std::string bitmap;
  std::string png;
  std::string pdf;
  std::string size = "1024x768";
  std::string workbook;
  std::string csv;
  std::string delimiter = ",";
  std::string from;
  std::string to;
  std::vector<std::string> limits;
  bool equalTimeLabels = false;
  std::string signAs;
  std::string meaning;
};

// WIDTHxHEIGHT, or one number N: the picture fits in N x N at the window's
// usual 4:3 shape, as thumbnailers ask for a square box.
bool ParseSize(const std::string& text, int& width, int& height) {
  // At most five digits a side, so stoi cannot overflow: 99999 still fits and is then refused by
  // the range check.
  static const std::regex pattern("([0-9]{1,5})(x([0-9]{1,5}))?");
  std::smatch match;
  if (!std::regex_match(text, match, pattern)) return false;
  width = std::stoi(match[1]);
  // "256" gives 256x192. For "1" the division yields 0, which max lifts to 1, so the smallest box
  // is still a valid picture.
  height = match[3].matched ? std::stoi(match[3]) : std::max(1, width * 3 / 4);
  return width >= 1 && height >= 1 && width <= MaxSide && height <= MaxSide;
}

// Writes the graph picture through `write`, as the window's Save To BMP does.
template <typename Writer>
bool ExportPicture(const QImage& image, const std::string& file, Writer write) {
  // The writer returns false and fills in error when it fails; any callable of that shape can be
  // passed.
  std::string error;
  if (!write(image, file, error)) {
    Fail(error);
    return false;
  }
  std::cout << "Save logs to " << file << " successfully!\n";
  return true;
}

bool ExportPdf(const LoggerState& state, const ExportOptions& options, const render::GraphOptions& graph) {
  const std::string& file = options.pdf;
  QString error;
  // The summary tells whether the record file is as it was sealed.
  const Result<SealCheck> seal = CheckSealWithOwnKey(state.OpenFilePath, SealKeyFolder());
  // The excursions show their acknowledgements; a signed report its signature,
  // kept in the audit trail first, bound to the record.
  RecordAttestations trail = AttestationsOfFile(state, options.file);
  // Signatures already kept for this record are left out, so the report carries at most the one
  // made by this command; the acknowledgements stay.
  trail.signatures.clear();
  if (!options.signAs.empty()) {
    // The signature is tied to the hash of the record file, so without a hash nothing is signed
    // and no report is written.
    const std::optional<std::string> record = RecordHash(options.file);
    if (!record) return false;
    // Done before the PDF is written: if the signature cannot be kept, the export ends without
    // producing a report that claims one.
    Result<RecordSignature> signature =
        SignRecord(state.DataFolder, SerialInView(state), *record, options.signAs, options.meaning, file);
    if (!signature) {
      Fail(signature.error());
      return false;
    }
    trail.signatures.push_back(std::move(signature.value()));
  }
  if (!render::WritePdfReport(state, QString::fromStdString(file), error, {}, graph, seal ? &seal.value() : nullptr,
                              &trail)) {
    Fail(error.toStdString());
    return false;
  }
  std::cout << "Success!\n";
  return true;
}

bool ExportReadings(const Result<void>& result, const std::string& file) {
  if (!result) {
    Fail(result.error());
    return false;
  }
  std::cout << "Save logs to " << file << " successfully!\n";
  return true;
}

void RunExport(const CommonOptions& common, const ExportOptions& options) {
  const bool pictures = !options.bitmap.empty() || !options.png.empty();
  // These checks come before the file is loaded, so a wrong option is reported without any output
  // being written.
  if (!options.signAs.empty() && options.pdf.empty()) return Fail("--sign-as signs a PDF report: give --pdf OUT.");
  if (!pictures && options.pdf.empty() && options.workbook.empty() && options.csv.empty()) {
    Fail("Nothing to export: name the output with --bmp, --png, --pdf, --xlsx or --csv OUT.");
    return;
  }
  int width = 0;
  int height = 0;
  if (!ParseSize(options.size, width, height)) {
    Fail("--size must be WIDTHxHEIGHT or one number N (fits in N x N), each 1.." + std::to_string(MaxSide) +
         ", e.g. 1024x768 or 256.");
    return;
  }
  // Accepts the two characters backslash and t for a tab, which is awkward to type in a shell.
  const std::string delimiter = options.delimiter == "\\t" ? "\t" : options.delimiter;
  // The size is tested first, so delimiter[0] is read only when there is exactly one character; an
  // empty text and "||" are both refused.
  if (delimiter.size() != 1 || !IsUsableCsvDelimiter(delimiter[0])) {
    Fail("--delimiter must be one printable character other than a digit, '.', '-', '+', ':' or '\"' (or \\t).");
    return;
  }
  std::unique_ptr<LoggerState> state = MakeCliState(common);
  if (!LoadRecordFile(*state, options.file)) return;
  // Either end may be given alone; the other is passed on empty. The state itself is narrowed, so
  // this must come before any output.
  if (!(options.from.empty() && options.to.empty()) && !KeepQueryWindow(*state, options.from, options.to)) return;
  // Limits and the Qt application are needed only for drawing. An export to a workbook or CSV
  // alone skips both and does not look at --limits.
  if (pictures || !options.pdf.empty()) {
    // The graph shows the limits given, else those the logger held when the file was taken.
    const std::optional<ChosenLimits> limits = ChooseLimits(options.limits, *state);
    if (!limits) return;
    render::GraphOptions graph;
    graph.equalTimeLabels = options.equalTimeLabels;
    graph.limits = limits->limits;
    // Qt needs an application object before it draws text. The local keeps it until the pictures
    // and the report are finished.
    const auto application = StartOffscreenApplication();
    if (pictures) {
      // Rendered once and written in both formats, so the bitmap and the PNG come from the same
      // picture.
      const QImage image = render::RenderGraphImage(*state, QSize(width, height), nullptr, graph);
      if (!options.bitmap.empty() && !ExportPicture(image, options.bitmap, render::WriteBitmap16)) return;
      if (!options.png.empty() && !ExportPicture(image, options.png, render::WritePng)) return;
    }
    if (!options.pdf.empty() && !ExportPdf(*state, options, graph)) return;
  }
  if (!options.workbook.empty()) {
    // The name is completed first, so the success message gives the file as it was really written:
    // "out" becomes "out.xlsx".
    const std::string file = WorkbookFileName(options.workbook).string();
    if (!ExportReadings(ExportWorkbook(*state, file), file)) return;
  }
  // The last output, so its result needs no check here; ExportReadings has reported any failure.
  if (!options.csv.empty()) ExportReadings(ExportCsv(*state, options.csv, delimiter[0]), options.csv);
}

}  // namespace

void AddExportCommand(CLI::App& app, const CommonOptions& common) {
  // Kept alive by the callback's copy, since the options are filled and used after this function
  // returns.
  auto options = std::make_shared<ExportOptions>();
  CLI::App* command = app.add_subcommand("export", "Export a record file's graph or its readings");
  command->add_option("file", options->file, "Record file (*.trvd)")->required();
  command->add_option("--bmp", options->bitmap, "Write the graph as a 16-bit bitmap to this file");
  command->add_option("--png", options->png, "Write the graph as a PNG picture to this file");
  command->add_option("--size", options->size,
                      "Picture size as WIDTHxHEIGHT, or N to fit in N x N (default 1024x768)");
  command->add_option("--pdf", options->pdf, "Write the readings as a PDF report to this file");
  command->add_option("--from", options->from, "Export the readings from this time on, YYYYMMDDhhmmss");
  command->add_option("--to", options->to, "Export the readings before this time, YYYYMMDDhhmmss");
  command->add_option("--xlsx", options->workbook, "Write the readings as an Excel workbook (.xlsx added when OUT has no '.')");
  command->add_option("--csv", options->csv, "Write the readings as CSV (UTF-8, RFC 4180)");
  command->add_option("--delimiter", options->delimiter, "CSV field delimiter, one character (default ','; \\t for a tab)");
  command->add_option("--limits", options->limits,
                      "Alarm limits drawn on the graph, CH=LOW:HIGH (channel from 1), may be repeated; "
                      "default: the limits the file holds");
  command->add_flag("--equal-time-labels", options->equalTimeLabels,
                    "Label the time axis at equal divisions of the span instead of round clock times");
  // Created before --sign-as, which needs the pointer. The tie goes one way: --sign-as without
  // --meaning is a usage error, while --meaning alone is accepted and has no effect.
  CLI::Option* meaning = command->add_option(
      "--meaning", options->meaning, "What the signature of --sign-as means: reviewed, approved, ...");
  command->add_option("--sign-as", options->signAs, "Sign the PDF report with this printed name (kept in the audit trail)")
      ->needs(meaning);
  command->callback([&common, options] { RunExport(common, *options); });
}

}  // namespace tarvin::cli
