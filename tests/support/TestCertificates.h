#pragma once
// A throw-away certificate authority and a server certificate it signed for
// 127.0.0.1, made with the openssl command in a temporary folder, for the
// test servers that speak TLS.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ShellQuoted.h"
#include "support/TempFolder.h"

namespace tarvin::testing {

class TestCertificates {
 public:
  static bool Installed() { return std::filesystem::exists("/usr/bin/openssl"); }
  static std::string MissingText() { return "openssl is not installed; scripts/install-deps.sh installs it"; }

  TestCertificates() {
    const std::filesystem::path config = temp_.path() / "openssl.cnf";
    std::ofstream(config) << "[req]\ndistinguished_name = dn\n[dn]\n"
                             "[authority]\nbasicConstraints = critical, CA:true\n"
                             "keyUsage = critical, keyCertSign, cRLSign\nsubjectKeyIdentifier = hash\n"
                             "[server]\nbasicConstraints = CA:false\nkeyUsage = critical, digitalSignature\n"
                             "extendedKeyUsage = serverAuth\nsubjectAltName = IP:127.0.0.1\n"
                             "authorityKeyIdentifier = keyid\n";
    const std::string in = "cd " + Quoted(temp_.path().string()) + " && ";
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -config openssl.cnf";
    made_ = std::system((in + "openssl req -x509 -days 2 -extensions authority" + key +
                         " -keyout ca.key -out ca.pem -subj '/CN=Tarvin test authority' 2>/dev/null && "
                         "openssl req -new" + key + " -keyout server.key -out server.csr -subj /CN=127.0.0.1 "
                         "2>/dev/null && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
                         "-days 2 -extfile openssl.cnf -extensions server -out server.pem >/dev/null 2>&1")
                            .c_str()) == 0;
  }
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  bool Made() const { return made_; }
  // The authority's certificate, what a client is told to trust.
  std::filesystem::path Authority() const { return temp_.path() / "ca.pem"; }
  // The server's certificate (for IP address 127.0.0.1) and its key.
  std::filesystem::path Certificate() const { return temp_.path() / "server.pem"; }
  std::filesystem::path Key() const { return temp_.path() / "server.key"; }

 private:
  TempFolder temp_;
  bool made_ = false;
};

}  // namespace tarvin::testing
