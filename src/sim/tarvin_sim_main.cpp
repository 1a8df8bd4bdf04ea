// tarvin-sim: serves a simulated logger on a pseudo-terminal, so the program's
// real serial code, the command line and the window can talk to it.
#include <CLI/CLI.hpp>
#include <iostream>

#include "core/link/PseudoTerminal.h"
#include "sim/PtyLoggerServer.h"
#include "sim/SimAccessories.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"
#include "sim/SimConfig.h"
#include "sim/SimulatedLogger.h"

int main(int argc, char** argv) {
  CLI::App app{"tarvin-sim: a simulated logger on a pseudo-terminal"};
  app.set_version_flag("--version", "tarvin-sim " TARVIN_VERSION);
  tarvin::SimulatedLogger::Model model;
  unsigned type = 64;
  app.add_option("--type", type, "Device type code")->required()->check(CLI::Range(0, 255));
  app.add_option("--ident-length", model.identLength, "Length of the identification reply (22, 23, 47 or 51)")
      ->required()
      ->check(CLI::Range(20, 1536));
  app.add_option("--serial", model.serial, "Serial number, ten characters")
      ->check([](const std::string& serial) { return serial.size() <= 10 ? "" : "at most ten characters"; });
  app.add_option("--baud", model.baud, "Answer only at this line speed (default: any)");
  std::size_t readings = 0;
  app.add_option("--readings", readings, "Stored readings it hands over when asked (default: none)")
      ->check(CLI::Range(0, 1000000));
  std::size_t damagedPacket = 0;
  app.add_option("--damage-packet", damagedPacket,
                 "Flip a bit in this packet (1 = first) of the first download it sends (default: none)");
  bool wrongLongCheckBytes = false;
  app.add_flag("--wrong-long-check-bytes", wrongLongCheckBytes,
               "Send a wrong check byte on every frame over 200 bytes, as some firmware does");
  tarvin::SimPieces pieces;
  app.add_option("--piece-bytes", pieces.bytes,
                 "Write answers in pieces of this many bytes, one write each, as a slow adapter delivers them "
                 "(default: whole answers)")
      ->check(CLI::Range(1, 1 << 20));
  app.add_flag("--random-pieces", pieces.random, "Pieces of 1 up to --piece-bytes bytes, at random");
  auto accessories = std::make_shared<tarvin::SimAccessories>();
  std::string gprsLayout = "short";
  app.add_option("--gprs-layout", gprsLayout, "Layout of its GPRS module's settings: short or long")
      ->check(CLI::IsMember({"short", "long"}));
  app.add_flag("--refuse-accessories", [&](std::int64_t) { accessories->status = 0; },
               "Refuse every accessory write and read (status 0)");
  app.add_flag("--silent-accessories", accessories->silent, "Never answer accessory requests");
  std::string wifi = "answer";
  app.add_option("--wifi-module", wifi, "How its WiFi module answers: answer, silent or no-ok")
      ->check(CLI::IsMember({"answer", "silent", "no-ok"}));
  std::size_t networks = 2;
  app.add_option("--scan-networks", networks, "Networks its WiFi module finds (default 2)")->check(CLI::Range(0, 200));
  CLI11_PARSE(app, argc, argv);
  accessories->longGprsLayout = gprsLayout == "long";
  accessories->wifi.behaviour = wifi == "silent"  ? tarvin::SimWifiModule::Behaviour::Silent
                                : wifi == "no-ok" ? tarvin::SimWifiModule::Behaviour::NoOk
                                                  : tarvin::SimWifiModule::Behaviour::Answer;
  accessories->wifi.networks.resize(networks, {"Net", "00:00:00:00:00:00", "AES", "WPA2PSK"});
  model.deviceType = static_cast<std::uint8_t>(type);

  tarvin::PseudoTerminal pty;
  if (const tarvin::Result<void> opened = pty.Open(); !opened) {
    std::cerr << "tarvin-sim: " << opened.error() << '\n';
    return 1;
  }
  tarvin::SimulatedLogger logger(model);
  // Its configuration, read with 'S' and changed by the writes it takes.
  tarvin::ServeConfiguration(logger, std::make_shared<tarvin::SimConfig>());
  tarvin::ServeAccessories(logger, accessories);
  auto stored = std::make_shared<tarvin::SimReadings>();
  tarvin::FillDemoReadings(*stored, readings);
  stored->damagedPacket = damagedPacket;
  stored->wrongLongCheckBytes = wrongLongCheckBytes;
  tarvin::ServeReadings(logger, stored, tarvin::ReadingsModelOf(logger));
  // The first line is the port to open; whoever started us reads it at once.
  std::cout << pty.SlavePath() << std::endl;
  tarvin::PtyLoggerServer server(logger, pty.Master(), pieces);
  std::cerr << "tarvin-sim: " << server.Run().error() << '\n';
  return 1;
}
