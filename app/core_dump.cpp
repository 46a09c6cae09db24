#include "app/core_dump.h"

#ifdef __linux__
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

namespace app {

void ImpedirDespejoDeMemoria() {
#ifdef __linux__
  const rlimit nenhum{0, 0};
  setrlimit(RLIMIT_CORE, &nenhum);
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
  // Windows writes no core file unless the user sets one up for the program.
}

}  // namespace app
