// The relations between records of a SINTEGRA file: each 51, 53 and 54 with the 50 of its
// invoice (NotasDoArquivo), each product code with its 75, and each analytic fiscal printer
// record with its reduction Z.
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
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "writer/verification/field_profiles.h"
#include "writer/verification/findings.h"
#include "writer/verification/invoice_relations.h"

namespace sintegra {

class RelacoesEntreRegistros {
 public:
  explicit RelacoesEntreRegistros(ColetorDeAchados& coletor) : coletor_(coletor), notas_(coletor) {}
  RelacoesEntreRegistros(const RelacoesEntreRegistros&) = delete;
  RelacoesEntreRegistros& operator=(const RelacoesEntreRegistros&) = delete;

  // The invoices' lines (see NotasDoArquivo).
  NotasDoArquivo& Notas() { return notas_; }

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
  struct Produto {
    std::int64_t linha_exigente = 0;  // first line of a record that requires the 75
    const PerfilLeiaute* perfil_exigente = nullptr;
    std::size_t campo_exigente = 0;
    std::int64_t exigencias = 0;
    std::int64_t linha75 = 0;
    bool usado = false;
  };
  // The product codes of the file: a few thousand, looked up once per item, so in a table of
  // open addressing whose slots hold the code itself, blank-filled to sixteen bytes, and its
  // counts; the rest of each product (where it was first required, its 75) is written once,
  // in an entry apart. A code longer than sixteen bytes goes to a map of its own.
  class TabelaDeProdutos {
   public:
    // Notes a use of the code of the field at `inicio` (from 0), `largura` bytes wide, of the
    // line; `exige_75` for the records that require its 75. Returns the product's entry when
    // this is the first use that requires a 75 (for the caller to note where), else nullptr.
    Produto* Usar(std::string_view linha, std::size_t inicio, std::size_t largura, bool exige_75);
    // The entry of the code, for its record 75.
    Produto& Entrada(std::string_view linha, std::size_t inicio, std::size_t largura);
    // Every product with its counts, once the file is read.
    const std::vector<std::pair<std::string, Produto>>& Consolidar();

   private:
    struct Posicao {
      std::uint64_t inicio = 0;  // the first eight bytes of the code, blanks after its end
      std::uint64_t resto = 0;   // the next eight
      std::uint32_t indice = 0;  // in entradas_, from 1; 0 is a free slot
      std::uint32_t exigencias = 0;
      std::uint32_t usos = 0;
    };
    // The slot of a short code, created if new (nullptr for a long one); `indice` its entry.
    Posicao* Buscar(std::string_view linha, std::size_t inicio, std::size_t largura,
                    std::size_t& indice);
    void Crescer();
    std::vector<std::pair<std::string, Produto>> entradas_;
    std::vector<Posicao> posicoes_;
    std::map<std::string, std::size_t, std::less<>> longos_;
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

  void ProdutoEmBranco(std::int64_t linha, const PerfilLeiaute& perfil, std::size_t campo,
                       std::string_view texto);
  void ConcluirProdutos();
  void ConcluirReducoes();

  ColetorDeAchados& coletor_;
  NotasDoArquivo notas_;
  TabelaDeProdutos produtos_;
  std::map<ChaveReducao, Reducao> reducoes_;
  std::optional<ChaveReducao> reducao_atual_;
  std::map<ChaveReducao, Pendente60> pendentes60_;
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_RELATIONS_H_
