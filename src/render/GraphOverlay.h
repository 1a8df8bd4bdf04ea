#pragma once
#include <QString>
#include <memory>

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// The readings of another record file drawn over the graph on the time axis
// of the readings in view: a view of several documents, each kept whole.
struct GraphOverlay {
  std::shared_ptr<const LoggerState> readings;
  QString name;  // the file's name, for the legend
};

}  // namespace tarvin::render
