#pragma once
#include <QGuiApplication>
#include <memory>

namespace tarvin::cli {

// Text layout needs a GUI application; the offscreen platform needs no display.
std::unique_ptr<QGuiApplication> StartOffscreenApplication();

}  // namespace tarvin::cli
