#include "extraction/firebird/client.h"

#include <ibase.h>

#include "extraction/firebird/api.h"

namespace sintegra::fb {

void DesligarCliente() {
  detalhe::Status status;
  detalhe::Ref<Firebird::IProvider> provedor(detalhe::Mestre()->getDispatcher());
  // No time limit: the engine's threads are waited for, however long a cancelled statement
  // takes to let go.
  provedor->shutdown(&status, 0, fb_shutrsn_app_stopped);
}

}  // namespace sintegra::fb
