#pragma once
// The Qt application object the window's benchmarks need, made once, on the
// offscreen platform so that no display is needed.
#include <QtGlobal>
#include <memory>

namespace tarvin {

// Application is QGuiApplication for drawing alone, QApplication for widgets.
template <typename Application>
void EnsureOffscreenApplication() {
  static int argc = 1;
  static char name[] = "tarvin-bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<Application> application;
  if (!application) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = std::make_unique<Application>(argc, argv);
  }
}

}  // namespace tarvin
