// The programs hold the database password in memory (the settings' text, the connection's
// parameters): none of them may leave it in a core file.
#ifndef KORVAN_APP_CORE_DUMP_H_
#define KORVAN_APP_CORE_DUMP_H_

namespace app {

// No core file, and no other process of the same user reading this one's memory. Call first
// thing in main.
void ImpedirDespejoDeMemoria();

}  // namespace app

#endif  // KORVAN_APP_CORE_DUMP_H_
