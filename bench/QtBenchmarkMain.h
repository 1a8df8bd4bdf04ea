#pragma once
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

namespace tarvin::bench {

// main() of a benchmark that draws through Qt: the application object lives
// in main, so it goes before Qt's own clean-up at exit.
template <typename Application>
int RunWithApplication(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Application application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tarvin::bench
