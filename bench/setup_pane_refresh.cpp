// Refreshing the largest setup pane (a gas logger of type 133) after its
// configuration block was decoded, on the offscreen platform: the pane model
// takes the values and the property grid shows them, with one repaint. The
// counters say how many widgets a refresh created and destroyed (none is the
// goal: a refresh only shows new values).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChildEvent>
#include <memory>

#include "QtBenchmarkMain.h"
#include "core/link/PortSource.h"
#include "core/logger/LoggerSession.h"
#include "core/session/VirtualClock.h"
#include "core/state/LoggerState.h"
#include "gui/config/CPropertiesPane.h"
#include "gui/config/PropertyGrid.h"
#include "gui/config/PropertyTreeView.h"
#include "sim/SimConfig.h"
#include "sim/SimulatedLogger.h"
#include "sim/SimulatorTransport.h"

namespace {

using namespace tarvin;

constexpr const char* Port = "/dev/ttySIM0";

// Counts widgets that gain or lose a parent anywhere in the application.
class WidgetCounter : public QObject {
 public:
  WidgetCounter() { qApp->installEventFilter(this); }
  ~WidgetCounter() override { qApp->removeEventFilter(this); }
  long created = 0;
  long destroyed = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
      if (static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
        ++(event->type() == QEvent::ChildAdded ? created : destroyed);
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

// The window's side of the session: a decoded block refreshes the pane.
class PaneHost : public Host {
 public:
  void RefreshSetupPane() override {
    if (pane != nullptr) pane->Refresh();
  }
  gui::CPropertiesPane* pane = nullptr;
};

// A gas logger of type 133 connected over the simulated link, its
// configuration read once, and the pane showing it.
struct GasSetup {
  GasSetup() {
    SimulatedLogger::Model model;
    model.deviceType = 133;
    model.identLength = 22;
    logger = std::make_unique<SimulatedLogger>(model);
    ServeConfiguration(*logger, std::make_shared<SimConfig>());
    transport.AttachLogger(Port, *logger);
    state->FirstConnectPending = true;
    engine.Connect();
    Settle();
    pane = std::make_unique<gui::CPropertiesPane>(*config.PaneInView(engine), *state);
    host.pane = pane.get();
    pane->resize(300, 700);
    pane->show();
    ReadConfiguration();
  }

  void ReadConfiguration() {
    config.StartConfigurationRead(engine);
    Settle();
  }
  void Settle() { clock.RunUntil([this] { return !clock.IsTimerRunning(TimerId::Reply); }, 30000); }

  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
  VirtualClock clock;
  SimulatorTransport transport{clock};
  PaneHost host;
  FixedPortSource ports{{Port}};
  LoggerSession session{*state, transport, clock, host, ports, {.configuration = true}};
  Engine& engine = session.GetEngine();
  ConfigSession& config = session.Configuration();
  std::unique_ptr<SimulatedLogger> logger;
  std::unique_ptr<gui::CPropertiesPane> pane;
};

void Report(benchmark::State& bench, const WidgetCounter& counter) {
  bench.counters["widgets_created"] = static_cast<double>(counter.created);
  bench.counters["widgets_destroyed"] = static_cast<double>(counter.destroyed);
}

// The pane model's refresh from the decoded state and the grid's, then one
// repaint of the list.
void BM_RefreshGasPane(benchmark::State& bench) {
  GasSetup setup;
  WidgetCounter counter;
  for (auto _ : bench) {
    setup.pane->Pane().FillGrid(true, *setup.state);
    setup.pane->Refresh();
    setup.pane->Grid().Tree().viewport()->repaint();
  }
  Report(bench, counter);
}
BENCHMARK(BM_RefreshGasPane)->Unit(benchmark::kMicrosecond);

// The whole read: request, the simulated logger's block, decoding, refresh.
void BM_ReadAndRefreshGasPane(benchmark::State& bench) {
  GasSetup setup;
  WidgetCounter counter;
  for (auto _ : bench) {
    setup.ReadConfiguration();
    setup.pane->Grid().Tree().viewport()->repaint();
  }
  Report(bench, counter);
}
BENCHMARK(BM_ReadAndRefreshGasPane)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return tarvin::bench::RunWithApplication<QApplication>(argc, argv); }
