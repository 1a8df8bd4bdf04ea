/*
 * Drives a WiFi module through a session that the constructor opens and that must be ended before
 * the dialog is gone. Buttons start session commands, and OnAccessoryEvent receives their results
 * and decides which buttons are usable next. Only Read is enabled at first; a successful read
 * fills the controls and releases the others. ShowSettings and Shown translate between the
 * module's words and the controls in opposite directions, so a change to one needs the same change
 * in the other. Closing may have to wait for an event, which closing_ records.
 */
#include "gui/accessory/CWifiSetDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/session/Engine.h"
#include "core/state/LoggerState.h"
#include "gui/accessory/CWifiListDlg.h"

namespace tarvin::gui {
namespace {

// Sets both the entries of the channel box and the range ChannelIndex accepts, so the two stay in
// step.
constexpr int ChannelCount = 11;
constexpr int StaticAddressIndex = 1;

QComboBox* Combo(QWidget* parent, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->addItems(items);
  return combo;
}

// "Auto" is the first entry and channel n the n-th; a channel the list does
// not hold selects nothing, so a write leaves the module's value alone.
int ChannelIndex(const std::string& channel) {
  // The module's "Auto" and the box's "AUTO" differ in case, hence the insensitive comparison. For
  // the rest, "6" gives index 6, while "12" or unreadable text gives -1.
  if (QString::fromStdString(channel).compare(QStringLiteral("Auto"), Qt::CaseInsensitive) == 0) return 0;
  bool ok = false;
  const int number = QString::fromStdString(channel).toInt(&ok);
  return ok && number >= 1 && number <= ChannelCount ? number : -1;
}

}  // namespace

CWifiSetDlg::CWifiSetDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts, QWidget* parent)
    : CAccessoryDlg(engine, accessories, prompts, parent), wifi_(accessories.Wifi()) {
  setWindowTitle(QStringLiteral("WIFI Configuration "));
  read_ = Button(QStringLiteral("Read"));
  set_ = Button(QStringLiteral("Set"));
  restart_ = Button(QStringLiteral("Restart"));
  search_ = Button(QStringLiteral("Search"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(BuildConnectGroup(), 0, 0, 1, 4);
  layout->addWidget(BuildServerGroup(), 1, 0, 1, 4);
  layout->addWidget(BuildLocalGroup(), 2, 0, 1, 4);
  // Room to spare goes below the groups, not into them.
  layout->setRowStretch(3, 1);
  layout->addWidget(read_, 4, 0);
  layout->addWidget(set_, 4, 1);
  layout->addWidget(restart_, 4, 2);
  layout->addWidget(search_, 4, 3);
  list_ = new CWifiListDlg(this);
  // Set builds on stored settings and so has to wait for a successful read.
  EnableCommands(true, false);
  EnableAddresses();

  connect(addressMode_, &QComboBox::currentIndexChanged, this, &CWifiSetDlg::EnableAddresses);
  connect(read_, &QPushButton::clicked, this, [this] { wifi_.Read(engine_); });
  connect(set_, &QPushButton::clicked, this, &CWifiSetDlg::OnSet);
  connect(restart_, &QPushButton::clicked, this, [this] {
    list_->hide();
    wifi_.Restart(engine_);
  });
  connect(search_, &QPushButton::clicked, this, &CWifiSetDlg::OnSearch);
  connect(list_, &CWifiListDlg::FlushRequested, this, [this] { wifi_.Scan(engine_); });
  connect(list_, &CWifiListDlg::SsidChosen, ssid_, &QLineEdit::setText);
  // Comes last, when every control and connection exists, so that an event raised by the session
  // finds a complete dialog.
  wifi_.Open(engine_);
}

// Covers the ways out that do not pass through reject(), such as the owner deleting the dialog
// while the session is still open.
CWifiSetDlg::~CWifiSetDlg() {
  if (wifi_.IsOpen()) wifi_.End(engine_);
}

QWidget* CWifiSetDlg::BuildConnectGroup() {
  auto* group = new QGroupBox(QStringLiteral("WIFI Connect Config"), this);
  mode_ = Combo(group, {QStringLiteral("AP"), QStringLiteral("STA")});
  // The order is part of the mapping: AUTO sits at index 0, so CH1 to CH11 land on the indexes
  // equal to their channel numbers.
  QStringList channels{QStringLiteral("AUTO")};
  for (int n = 1; n <= ChannelCount; ++n) channels << QStringLiteral("CH%1").arg(n);
  channel_ = Combo(group, channels);
  ssid_ = new QLineEdit(group);
  key_ = new QLineEdit(group);
  key_->setEchoMode(QLineEdit::Password);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Mode"), mode_);
  form->addRow(QStringLiteral("Channel"), channel_);
  form->addRow(QStringLiteral("SSID"), ssid_);
  form->addRow(QStringLiteral("Key"), key_);
  return group;
}

QWidget* CWifiSetDlg::BuildServerGroup() {
  auto* group = new QGroupBox(QStringLiteral("Server Config"), this);
  protocol_ = Combo(group, {QStringLiteral("TCP"), QStringLiteral("UDP")});
  networkMode_ = Combo(group, {QStringLiteral("Server"), QStringLiteral("Client")});
  port_ = new QLineEdit(group);
  serverAddress_ = new QLineEdit(group);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Protocol"), protocol_);
  form->addRow(QStringLiteral("Network Mode"), networkMode_);
  form->addRow(QStringLiteral("Port"), port_);
  form->addRow(QStringLiteral("Server Address"), serverAddress_);
  return group;
}

QWidget* CWifiSetDlg::BuildLocalGroup() {
  auto* group = new QGroupBox(QStringLiteral("Local "), this);
  addressMode_ = Combo(group, {QStringLiteral("DHCP"), QStringLiteral("STATIC")});
  ip_ = new QLineEdit(group);
  netmask_ = new QLineEdit(group);
  gateway_ = new QLineEdit(group);
  dns_ = new QLineEdit(group);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("DHCP Mode"), addressMode_);
  form->addRow(QStringLiteral("IP Address"), ip_);
  form->addRow(QStringLiteral("Netmask"), netmask_);
  form->addRow(QStringLiteral("Gateway IP"), gateway_);
  form->addRow(QStringLiteral("DNS"), dns_);
  return group;
}

// The address fields can be edited only in STATIC mode. Under DHCP they are disabled but keep
// their text, and Shown still includes it.
void CWifiSetDlg::EnableAddresses() {
  const bool typed = addressMode_->currentIndex() == StaticAddressIndex;
  for (QLineEdit* edit : {ip_, netmask_, gateway_, dns_}) edit->setEnabled(typed);
}

void CWifiSetDlg::EnableCommands(bool read, bool others) {
  read_->setEnabled(read);
  for (QPushButton* button : {set_, restart_, search_}) button->setEnabled(others);
}

// Gathers every control, whether changed or not, into a full settings value that Set receives.
WifiSettings CWifiSetDlg::Shown() const {
  const WifiSettings& stored = engine_.State().Wifi;
  WifiSettings shown;
  shown.mode = mode_->currentText().toStdString();
  const int channel = channel_->currentIndex();
  // Index 0 gives "Auto" and index 6 gives "6". Index -1 means the box could not show the stored
  // channel, so that value is passed on untouched: a stored "13" stays "13".
  shown.channel = channel == 0 ? std::string("Auto") : channel > 0 ? std::to_string(channel) : stored.channel;
  shown.protocol = protocol_->currentText().toStdString();
  // The module's one-letter words are used here instead of the captions Server and Client.
  shown.networkMode = networkMode_->currentIndex() == 0 ? "S" : "C";
  shown.port = StoredText(port_->text());
  shown.serverAddress = StoredText(serverAddress_->text());
  shown.ssid = StoredText(ssid_->text());
  shown.key = StoredText(key_->text());
  shown.addressMode = addressMode_->currentText().toStdString();
  shown.ip = StoredText(ip_->text());
  shown.netmask = StoredText(netmask_->text());
  shown.gateway = StoredText(gateway_->text());
  shown.dns = StoredText(dns_->text());
  return shown;
}

// Each two-way box tests for one word and takes the other entry for anything else; for example, a
// mode other than "AP" shows as STA.
void CWifiSetDlg::ShowSettings(const WifiSettings& wifi) {
  mode_->setCurrentIndex(wifi.mode == "AP" ? 0 : 1);
  channel_->setCurrentIndex(ChannelIndex(wifi.channel));
  ssid_->setText(ShownText(wifi.ssid));
  key_->setText(ShownText(wifi.key));
  protocol_->setCurrentIndex(wifi.protocol == "TCP" ? 0 : 1);
  networkMode_->setCurrentIndex(wifi.networkMode == "S" ? 0 : 1);
  port_->setText(ShownText(wifi.port));
  serverAddress_->setText(ShownText(wifi.serverAddress));
  addressMode_->setCurrentIndex(wifi.addressMode == "STATIC" ? StaticAddressIndex : 0);
  ip_->setText(ShownText(wifi.ip));
  netmask_->setText(ShownText(wifi.netmask));
  gateway_->setText(ShownText(wifi.gateway));
  dns_->setText(ShownText(wifi.dns));
  // The index signal fires only when the index changes, so the fields are updated explicitly here.
  EnableAddresses();
}

void CWifiSetDlg::OnSet() {
  // An error returned at once is shown to the user, and the controls keep their contents for
  // another try.
  if (const Result<void> set = wifi_.Set(engine_, Shown()); !set) {
    prompts_.Message(this, QString::fromStdString(set.error()), MessageIcon::Warning);
  }
}

void CWifiSetDlg::OnSearch() {
  // Old rows go before the window appears, so networks from an earlier scan are not offered while
  // the new one runs.
  list_->Clear();
  list_->show();
  wifi_.Scan(engine_);
}

void CWifiSetDlg::OnAccessoryEvent(AccessoryEvent event, bool succeeded) {
  switch (event) {
    case AccessoryEvent::WifiRead:
      // The buttons stay as they were, so a failed first read leaves only Read usable, while a
      // later failure does not take the other commands away.
      if (!succeeded) return;
      ShowSettings(State().Wifi);
      EnableCommands(true, true);
      return;
    case AccessoryEvent::WifiRestarted:
      // The module starts afresh outside command mode; only closing is left.
      if (succeeded) EnableCommands(false, false);
      return;
    case AccessoryEvent::WifiScanned: list_->Fill(wifi_.Networks()); return;
    case AccessoryEvent::WifiClosed:
      // The base version is called by name because this class's reject() returns at once while
      // closing_ is set.
      if (closing_) QDialog::reject();
      return;
    default: return;
  }
}

// Closes at once if RequestClose returns true. Otherwise the dialog stays open with its commands
// disabled until WifiClosed arrives; further attempts to close in the meantime do nothing.
void CWifiSetDlg::reject() {
  if (closing_) return;  // already waiting for the module to leave command mode
  list_->hide();
  if (wifi_.RequestClose(engine_)) {
    QDialog::reject();
    return;
  }
  closing_ = true;
  EnableCommands(false, false);
}

}  // namespace tarvin::gui
