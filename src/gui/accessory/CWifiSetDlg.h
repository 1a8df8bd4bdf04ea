#pragma once
#include "core/accessory/AccessorySession.h"
#include "gui/accessory/CAccessoryDlg.h"

class QComboBox;

namespace tarvin::gui {

class CWifiListDlg;

// The WiFi module behind the logger: reads its settings through command
// mode, writes the groups that changed, restarts it and lists the networks
// in range. While it is open the logger's text goes to the WiFi exchange;
// however it ends, the family gets it back.
class CWifiSetDlg : public CAccessoryDlg {
  Q_OBJECT
 public:
  CWifiSetDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts, QWidget* parent = nullptr);
  ~CWifiSetDlg() override;

  QComboBox* Mode() const { return mode_; }
  QComboBox* Channel() const { return channel_; }
  QLineEdit* Ssid() const { return ssid_; }
  QLineEdit* Key() const { return key_; }
  QComboBox* Protocol() const { return protocol_; }
  QComboBox* NetworkMode() const { return networkMode_; }
  QLineEdit* Port() const { return port_; }
  QLineEdit* ServerAddress() const { return serverAddress_; }
  QComboBox* AddressMode() const { return addressMode_; }
  QLineEdit* Ip() const { return ip_; }
  QLineEdit* Netmask() const { return netmask_; }
  QLineEdit* Gateway() const { return gateway_; }
  QLineEdit* Dns() const { return dns_; }
  QPushButton* ReadButton() const { return read_; }
  QPushButton* SetButton() const { return set_; }
  QPushButton* RestartButton() const { return restart_; }
  QPushButton* SearchButton() const { return search_; }
  CWifiListDlg* NetworkList() const { return list_; }

  // What the controls hold, in the module's words.
  WifiSettings Shown() const;
  void OnAccessoryEvent(AccessoryEvent event, bool succeeded) override;

 public slots:
  // Leaves the module's command mode first when it is in it.
  void reject() override;

 private:
  QWidget* BuildConnectGroup();
  QWidget* BuildServerGroup();
  QWidget* BuildLocalGroup();
  void ShowSettings(const WifiSettings& wifi);
  void EnableAddresses();
  void EnableCommands(bool read, bool others);
  void OnSet();
  void OnSearch();

  WifiSession& wifi_;
  QComboBox* mode_;
  QComboBox* channel_;
  QLineEdit* ssid_;
  QLineEdit* key_;
  QComboBox* protocol_;
  QComboBox* networkMode_;
  QLineEdit* port_;
  QLineEdit* serverAddress_;
  QComboBox* addressMode_;
  QLineEdit* ip_;
  QLineEdit* netmask_;
  QLineEdit* gateway_;
  QLineEdit* dns_;
  QPushButton* read_;
  QPushButton* set_;
  QPushButton* restart_;
  QPushButton* search_;
  CWifiListDlg* list_;
  bool closing_ = false;
};

}  // namespace tarvin::gui
