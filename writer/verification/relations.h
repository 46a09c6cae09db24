// The relations between records of a SINTEGRA file: each 51, 53 and 54 with the 50 of its
// invoice, each product code with its 75, each analytic fiscal printer record with its
// reduction Z, and the amounts of an invoice's 50s against its 54s.
//
// The file is read once, in its order; a record may come before the one it refers to (a file
// out of order), so what is not found when a line is read is kept, grouped by what is
// missing, and settled at the end. Only compact keys are held: one entry per invoice, per
// product code and per reduction, never the lines themselves.
#ifndef KORVAN_WRITER_VERIFICATION_RELATIONS_H_
#define KORVAN_WRITER_VERIFICATION_RELATIONS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "writer/verification/field_profiles.h"
#include "writer/verification/findings.h"

namespace sintegra {

class RelacoesEntreRegistros {
 public:
  explicit RelacoesEntreRegistros(ColetorDeAchados& coletor) : coletor_(coletor) {}
  RelacoesEntreRegistros(const RelacoesEntreRegistros&) = delete;
  RelacoesEntreRegistros& operator=(const RelacoesEntreRegistros&) = delete;

  // Each takes a line of its record's length. `normal` is false for cancelled, denied or voided
  // documents, whose amounts do not count; `valores` is false when an amount of the line is
  // not numeric (and so not added up).
  void Registro50(std::int64_t linha, std::string_view texto, bool normal, bool valores);
  void Registro51(std::int64_t linha, std::string_view texto);
  void Registro53(std::int64_t linha, std::string_view texto);
  void Registro54(std::int64_t linha, std::string_view texto, bool valores);

  // A product code used by a record other than 75; `exige_75` for the records whose codes the
  // format requires in a 75 (54, 60D, 60I, 60R, 61R, 74, 77).
  void UsoDeProduto(std::int64_t linha, const PerfilLeiaute& perfil, std::size_t campo,
                    std::string_view texto, bool exige_75);
  void Registro75(std::int64_t linha, std::string_view texto);

  void Registro60M(std::int64_t linha, std::string_view texto);
  void Analitico60(std::int64_t linha, const PerfilLeiaute& perfil, std::string_view texto);
  // Any other line ends the block of the reduction above it.
  void FimDoBloco60() { reducao_atual_.reset(); }

  // Settles what was left open and reports it.
  void Concluir();

 private:
  // CNPJ (14), model (2), series (3) and number (6) of an invoice, as the file holds them.
  using ChaveNota = std::array<char, 25>;
  struct HashChave {
    std::size_t operator()(const ChaveNota& chave) const;
  };
  struct LinhaDe50 {
    std::array<char, 4> cfop;
    std::array<char, 8> data;
    std::array<char, 2> uf;
  };
  struct Nota {
    std::vector<LinhaDe50> linhas50;
    std::int64_t primeira50 = 0;
    std::int64_t total50 = 0;
    std::int64_t base50 = 0;
    std::int64_t liquido54 = 0;  // products less discounts
    std::int64_t base54 = 0;
    std::int64_t itens54 = 0;
    bool cancelada = false;
    bool somas = true;  // every amount was numeric
  };
  // A 51, 53 or 54 whose 50 was not there when it was read.
  struct Pendente {
    const LeiauteRegistro* leiaute = nullptr;
    std::int64_t linha = 0;
    std::int64_t linhas = 0;
    std::string numero;  // the bytes of the line's number field
    std::string origem;
  };
  struct Produto {
    std::int64_t linha_exigente = 0;  // first line of a record that requires the 75
    const PerfilLeiaute* perfil_exigente = nullptr;
    std::size_t campo_exigente = 0;
    std::int64_t exigencias = 0;
    std::int64_t linha75 = 0;
    bool usado = false;
  };
  struct HashTexto {
    using is_transparent = void;
    std::size_t operator()(std::string_view texto) const {
      return std::hash<std::string_view>{}(texto);
    }
  };
  // Date (8) and serial number (20) of a reduction Z.
  using ChaveReducao = std::array<char, 28>;
  struct Reducao {
    std::int64_t linha = 0;
    bool fora_do_grupo = false;  // already reported once
  };
  struct Pendente60 {
    const PerfilLeiaute* perfil = nullptr;
    std::int64_t linha = 0;
    std::int64_t linhas = 0;
  };

  Nota* Buscar(const ChaveNota& chave);
  void Faltou(std::int64_t linha, const PerfilLeiaute& perfil, std::string_view texto,
              std::string chave_pendente);
  void ConcluirDocumentos();
  void ConcluirProdutos();
  void ConcluirReducoes();
  void ConcluirSomas();

  ColetorDeAchados& coletor_;
  std::unordered_map<ChaveNota, Nota, HashChave> notas_;
  ChaveNota chave_recente_{};
  Nota* nota_recente_ = nullptr;
  // Keyed by the record type, the invoice key and the fields that must match.
  std::map<std::string, Pendente> pendentes_;
  std::unordered_map<std::string, Produto, HashTexto, std::equal_to<>> produtos_;
  std::map<ChaveReducao, Reducao> reducoes_;
  std::optional<ChaveReducao> reducao_atual_;
  std::map<ChaveReducao, Pendente60> pendentes60_;
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_RELATIONS_H_
