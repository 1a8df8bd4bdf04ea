#include "render/report/PdfReport.h"

#include <QDateTime>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "core/base/FileBytes.h"
#include "core/state/LoggerState.h"
#include "render/report/GraphPage.h"
#include "render/report/PlainText.h"
#include "render/report/ReportFonts.h"
#include "render/report/ReportGeometry.h"
#include "render/report/ReportTable.h"
#include "render/report/ReportTexts.h"
#include "render/report/SummaryPage.h"
#include "render/report/TablePaging.h"

namespace tarvin::render {
namespace {

const QString ProgramName = QStringLiteral("Tarvin " TARVIN_VERSION);

// Qt's PDF writer takes and frees its page buffer and its compressor's
// tables for every page. With the allocator's usual thresholds each page
// hands that memory back to the system and faults it in again, an eighth of
// a long report's time; while the report is written it is kept, and handed
// back once at the end.
class KeptPageMemory {
 public:
#ifdef __GLIBC__
  KeptPageMemory() {
    mallopt(M_TRIM_THRESHOLD, KeptBytes);
    mallopt(M_MMAP_THRESHOLD, KeptBytes);
  }
  ~KeptPageMemory() {
    mallopt(M_MMAP_THRESHOLD, DefaultThreshold);
    mallopt(M_TRIM_THRESHOLD, DefaultThreshold);
    malloc_trim(0);
  }

 private:
  static constexpr int KeptBytes = 64 << 20;
  static constexpr int DefaultThreshold = 128 << 10;
#endif
};

void SetUpWriter(QPdfWriter& writer) {
  writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
  writer.setTitle(QStringLiteral("Data Logs"));
  writer.setCreator(ProgramName);
  // One unit per point, the page's corner at the origin.
  writer.setResolution(72);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

void DrawFooter(QPainter& painter, PlainText& face, int page, int pages) {
  const QString text = QStringLiteral("Page %1 of %2").arg(page).arg(pages);
  face.Draw(painter, text, (A4Width - face.Width(text)) / 2.0, PagePoint(FooterBaseline));
}

ReportNotes NotesFor(const LoggerState& state) {
  return {TimeZoneNote(state), QStringLiteral("Made by %1 on %2")
                                   .arg(ProgramName, QDateTime::currentDateTime().toString(
                                                         QStringLiteral("yyyy-MM-dd hh:mm:ss")))};
}

// Paints every page; false when the progress callback stopped it.
bool PaintReport(QPainter& painter, QPdfWriter& writer, const LoggerState& state, const ReportFonts& fonts,
                 const ReportProgress& progress, const GraphOptions& graph, const SealCheck* seal,
                 const RecordAttestations* trail) {
  ReportTable table(state, fonts);
  const TablePaging paging = PageTable(ReportReadingCount(state), FirstPageTableTop - TableBottom,
                                       LaterPageTableTop - TableBottom, table.HeaderHeight(), TableRowHeight);
  const int pages = paging.PageCount() + 1;
  PlainText footer(fonts.Regular(FooterFontSize));
  painter.setPen(Qt::black);
  DrawSummary(painter, state, fonts, seal);
  for (int page = 0; page < paging.PageCount(); ++page) {
    if (page > 0) writer.newPage();
    const double top = PagePoint(page == 0 ? FirstPageTableTop : LaterPageTableTop);
    table.DrawPage(painter, top, paging.FirstRow(page), paging.EndRow(page));
    DrawFooter(painter, footer, page + 1, pages);
    if (progress && !progress(page + 1, pages)) return false;
  }
  writer.newPage();
  DrawGraphPage(painter, state, fonts, NotesFor(state), graph, trail);
  DrawFooter(painter, footer, pages, pages);
  return !progress || progress(pages, pages);
}

}  // namespace

bool WritePdfReport(const LoggerState& state, const QString& file, QString& error, const ReportProgress& progress,
                    const GraphOptions& graph, const SealCheck* seal, const RecordAttestations* trail) {
  if (ReportReadingCount(state) == 0) {
    error = QString::fromLatin1(NoReadingsToExportMessage);
    return false;
  }
  QString fontError;
  const std::optional<ReportFonts> fonts = LoadReportFonts(fontError);
  if (!fonts) {
    error = QStringLiteral("Error: ") + fontError;
    return false;
  }
  // Written as every export replaces its file: a new hidden file beside it,
  // synced and renamed over it, so a failed report leaves an old one whole.
  ReplacingFile replacing(std::filesystem::path(QFile::encodeName(file).toStdString()));
  QFile out;
  if (!replacing.IsOpen() || !out.open(replacing.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
    error = QStringLiteral("Error: cannot create %1: %2").arg(file, QString::fromStdString(replacing.Error().message()));
    return false;
  }
  bool finished = false;
  {
    const KeptPageMemory kept;
    QPdfWriter writer(&out);
    SetUpWriter(writer);
    QPainter painter;
    if (!painter.begin(&writer)) {
      error = QStringLiteral("Failed to create pdf document!");
      return false;
    }
    finished = PaintReport(painter, writer, state, *fonts, progress, graph, seal, trail);
    painter.end();
  }
  if (!finished) {
    error.clear();
    return false;
  }
  if (!out.flush() || out.error() != QFileDevice::NoError) {
    error = QStringLiteral("Error: cannot write %1: %2").arg(file, out.errorString());
    return false;
  }
  out.close();
  if (!replacing.Commit()) {
    error = QStringLiteral("Error: cannot write %1: %2").arg(file, QString::fromStdString(replacing.Error().message()));
    return false;
  }
  return true;
}

}  // namespace tarvin::render
