// The main of the test programs that open Firebird databases: runs the tests, then shuts the
// Firebird client down before returning, so that none of its threads is still ending while
// the process exits and the leak checker looks at every thread.
#include <gtest/gtest.h>

#include "extraction/firebird/client.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int resultado = RUN_ALL_TESTS();
  sintegra::fb::DesligarCliente();
  return resultado;
}
