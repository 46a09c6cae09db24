// The Firebird client library's life in the process.
//
// The client starts threads of its own the first time a database is opened: the embedded
// engine's, the network's. Left to the process's exit, the client's own clean-up ends them
// while the C++ runtime (and, in the tests, the leak checker) is already tearing the process
// down, in no order that anyone controls. Programs shut the client down explicitly instead,
// after the last attachment is closed and before main returns.
#ifndef KORVAN_EXTRACTION_FIREBIRD_CLIENT_H_
#define KORVAN_EXTRACTION_FIREBIRD_CLIENT_H_

namespace sintegra::fb {

// Closes whatever is still attached and ends the engine's threads, waiting for them. Nothing
// of the layer may be used afterwards. Failures are not reported: the process is ending.
void DesligarCliente();

// Shuts the client down when it goes out of scope: declare it in main before anything that
// opens a database, so that it is the last to go.
class ClienteFirebird {
 public:
  ClienteFirebird() = default;
  ~ClienteFirebird() { DesligarCliente(); }
  ClienteFirebird(const ClienteFirebird&) = delete;
  ClienteFirebird& operator=(const ClienteFirebird&) = delete;
};

}  // namespace sintegra::fb

#endif  // KORVAN_EXTRACTION_FIREBIRD_CLIENT_H_
