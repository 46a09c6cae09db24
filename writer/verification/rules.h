// The rules a SINTEGRA file is checked against, each with its short stable code and its
// severity. The table itself, with what each rule checks and why it has its severity, is in
// rules.cpp.
#ifndef KORVAN_WRITER_VERIFICATION_RULES_H_
#define KORVAN_WRITER_VERIFICATION_RULES_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace sintegra {

// "erro": the state's validator rejects the file. "aviso": it warns, or the state may question
// the file, or the guide asks for it without saying that the file is rejected.
enum class Gravidade : std::uint8_t { erro, aviso };

std::string_view NomeDaGravidade(Gravidade gravidade);

enum class Regra : std::uint8_t {
  // Structure of the file.
  EstrTamanho,
  EstrLinhaVazia,
  EstrFimLf,
  EstrFimMisto,
  EstrFimAusente,
  EstrControle,
  EstrByteIndefinido,
  EstrTipo,
  EstrOrdem,
  Estr10,
  Estr11,
  Estr90Ultimo,
  Estr90Total,
  Estr90TotalGeral,
  Estr90Posicao126,
  Estr90Informante,
  // Fields.
  CampoNumerico,
  CampoData,
  CampoUf,
  CampoCnpj,
  CampoIe,
  CampoCodigo,
  // The period of record 10.
  Per10,
  PerData,
  PerMes,
  // Operation codes.
  CfopInvalido,
  CfopSentido,
  CfopUf,
  // Relations between records.
  Rel51Sem50,
  Rel53Sem50,
  Rel54Sem50,
  RelModelo,
  RelProdutoSem75,
  Rel75SemUso,
  Rel60Sem60M,
  Rel60ForaDoGrupo,
  Rel54Item,
  Rel5054Valor,
  // Amounts.
  ValorIcmsBase,
  ValorAliquota,
  Valor61Numeracao,
  kQuantidade
};

inline constexpr std::size_t kQuantidadeDeRegras = static_cast<std::size_t>(Regra::kQuantidade);

struct DescricaoRegra {
  Regra regra;
  std::string_view codigo;  // "ESTR-TAMANHO": stable, for scripts and for the user to quote
  Gravidade gravidade;
  std::string_view descricao;  // what the rule checks, in the user's words
  std::string_view porque;     // why this severity
};

const DescricaoRegra& Descrever(Regra regra);

// Every rule, in the order of the enumeration (structure, fields, period, CFOP, relations,
// amounts).
std::span<const DescricaoRegra> TodasAsRegras();

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_RULES_H_
