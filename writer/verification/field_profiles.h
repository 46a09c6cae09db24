// What the check of a file needs to know of each record's fields beyond their shape: which may
// be left without information, which dates must fall in the period, which codes come from a
// closed table, which UF a state registration belongs to, where each type goes in the file.
// The shape (names, widths, formats, kinds) is the writer's own table (record_fields.h); this
// adds the fiscal rules, naming the fields by their names in that table.
#ifndef KORVAN_WRITER_VERIFICATION_FIELD_PROFILES_H_
#define KORVAN_WRITER_VERIFICATION_FIELD_PROFILES_H_

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "writer/record_fields.h"

namespace sintegra {

enum MarcaCampo : std::uint16_t {
  kOpcional = 1 << 0,      // zeros or blanks (no information) are accepted
  kDoInformante = 1 << 1,  // the informant's own CNPJ: zeros are refused
  kNoPeriodo = 1 << 2,     // a date or month of the documents: inside record 10's period
  kAliquotaIcms = 1 << 3,  // an ICMS rate (not IPI, not a reduction): above 25% is questioned
  kBaseIcms = 1 << 4,      // the ICMS base of the record...
  kValorIcms = 1 << 5,     // ...and the ICMS, which must not exceed it
  kUfDaParte = 1 << 6,     // the other party's UF, which the CFOP follows
};

inline constexpr std::int8_t kSemCampo = -1;

// The record types the check treats each in its own way; the 88 family is one.
enum class TipoRegistro : std::uint8_t {
  r10,
  r11,
  r50,
  r51,
  r53,
  r54,
  r55,
  r56,
  r60M,
  r60A,
  r60D,
  r60I,
  r60R,
  r61,
  r61R,
  r70,
  r71,
  r74,
  r75,
  r76,
  r77,
  r85,
  r86,
  r88,
  r90,
};

struct CampoVerificado {
  const CampoLeiaute* campo = nullptr;
  std::uint16_t inicio = 0;  // from 0
  std::uint16_t largura = 0;
  std::uint16_t marcas = 0;
  std::string_view dominio;  // the codes allowed, separated by spaces; empty for any
  // For a state registration: the field of the UF it belongs to; kSemCampo for the UF of
  // record 10 (records without a UF of their own: 90, 88E).
  std::int8_t campo_uf = kSemCampo;
};

struct PerfilLeiaute {
  const LeiauteRegistro* leiaute = nullptr;
  TipoRegistro tipo = TipoRegistro::r88;
  std::vector<CampoVerificado> campos;
  // Per position of the line, 1 where the byte must be a digit (the numeric fields that are
  // never left blank), else 0.
  std::vector<unsigned char> posicoes_numericas;
  bool tem_numerico_em_branco = false;     // record 90: entries that may be blank
  std::vector<std::uint8_t> com_conteudo;  // fields whose content is checked beyond digits
  std::int8_t situacao = kSemCampo;
  std::int8_t emitente = kSemCampo;
  std::int8_t cfop = kSemCampo;
  std::int8_t uf_da_parte = kSemCampo;  // set where the CFOP must follow the party's UF
  std::int8_t base_icms = kSemCampo;
  std::int8_t valor_icms = kSemCampo;
  std::int8_t produto = kSemCampo;  // the product or service code
  bool exige_75 = false;            // its product code must have a record 75
  // Place of the type in the file: 10, 11, 50, 51, 53, 54, 55, 60, 60R, 61, 61R, 70... 90.
  std::uint8_t ordem = 0;
};

// A field of a layout found by its name when the program is built: a renamed field fails the
// build where it is used.
struct Posicao {
  std::size_t inicio;  // from 0
  std::size_t largura;
  std::size_t indice;
};

constexpr Posicao PosicaoDe(const LeiauteRegistro& leiaute, std::string_view nome) {
  for (std::size_t i = 0; i < leiaute.campos.size(); ++i) {
    if (leiaute.campos[i].nome == nome)
      return {leiaute.Inicio(i) - 1, leiaute.campos[i].largura, i};
  }
  throw std::logic_error("campo inexistente no leiaute");
}

// The field of a line of the layout's length (the only lines whose records are examined).
inline std::string_view CampoEm(std::string_view linha, Posicao p) {
  return std::string_view(linha.data() + p.inicio, p.largura);
}

// The profile of a layout of the writer's table; every layout has one.
const PerfilLeiaute& PerfilDe(const LeiauteRegistro& leiaute);

// Every profile, one per layout of TodosOsLeiautes (for tests and for building them all).
const std::vector<PerfilLeiaute>& TodosOsPerfis();

// A CFOP of four digits that the table of operation codes can hold: first digit 1, 2, 3
// (entries) or 5, 6, 7 (exits), a group that exists, and not a group's title (x.000, x.100,
// x.150...).
bool CfopValido(std::string_view cfop);

// One of the 27 states ("SP") or, when `exterior` is allowed, "EX".
bool UfValida(std::string_view uf, bool exterior);

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_FIELD_PROFILES_H_
