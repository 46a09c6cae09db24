// What an attachment keeps (internal to the layer).
#ifndef KORVAN_EXTRACTION_FIREBIRD_CONNECTION_STATE_H_
#define KORVAN_EXTRACTION_FIREBIRD_CONNECTION_STATE_H_

#include <map>
#include <string>

#include "extraction/firebird/api.h"
#include "extraction/firebird/connection.h"
#include "extraction/firebird/watch.h"

namespace sintegra::fb {

// A character set as the message buffers carry it.
struct InfoCharset {
  std::string nome;  // Firebird's name: WIN1252, UTF8, NONE ...
  unsigned bytesPorCaractere = 1;
  std::string nomeIconv;  // empty: the bytes are UTF-8 already
};

struct Conexao::Estado {
  detalhe::Ref<Firebird::IAttachment> anexo;
  Vigia* vigia = nullptr;  // watches every call on the attachment, when there is one
  std::string banco;
  int dialeto = 3;
  std::map<unsigned, InfoCharset> charsets;  // read from the database on first need

  const InfoCharset& Charset(unsigned id);
};

}  // namespace sintegra::fb

#endif  // KORVAN_EXTRACTION_FIREBIRD_CONNECTION_STATE_H_
