// What start-up tells when the database could not be read: the user sees the box the program
// has always shown, support reads the real cause on standard error.
#ifndef KORVAN_APP_WINDOW_STARTUP_H_
#define KORVAN_APP_WINDOW_STARTUP_H_

#include <ostream>

class QString;

namespace app {

class Mensageiro;
class Sessao;

// A database that cannot be opened: "Error Message" in an error box captioned `titulo`, the
// cause (never the password) on `erros`. A query that fails once connected: its own text.
// Nothing when the session started well. Start-up goes on in every case.
void AvisarFalhaNoInicio(const Sessao& sessao, Mensageiro& mensageiro, const QString& titulo,
                         std::ostream& erros);

}  // namespace app

#endif  // KORVAN_APP_WINDOW_STARTUP_H_
