// The product records 75: one per product code that the records of the file cite, none for
// any other (the validator refuses a record that cites a product without its 75, and reports a
// 75 that no record cites). The values of each code come from the first row of the chosen
// source that describes it (the movement of the period, or the inventory's products as its
// reading made them); a code the source leaves out (a product not moved in the period, or not
// active) takes what the product's own row has.
#include <algorithm>
#include <charconv>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"

#include "extraction/builders/builders.h"
#include "extraction/builders/memory_row.h"
#include "extraction/statements.h"

namespace sintegra {
namespace {

constexpr OrigemColuna kMovidosNoPeriodo[] = {
    {"ALIQUOTA_ICMS", "EMP_ICMS.ICM_ALQT"},
    {"ALIQUOTA_IPI",
     "média de EMP_ENTRADAI.NFEI_IPIALIQUOTA, EMP_NFSI.NFSI_IPI_PER_ALQ ou "
     "EMP_PDVI.PDVI_IPI_PER_ALQ"},
    {"PERCENTUAL_REDUCAO",
     "média de EMP_ENTRADAI.NFEI_ICMSREDUCAO, EMP_NFSI.NFSI_ICMS_PRC_REDUCAO ou "
     "EMP_PDVI.PDVI_ICMS_PRC_REDUCAO"},
    {"BASE_SUBSTITUICAO",
     "média de EMP_ENTRADAI.NFEI_ICMSSUBBASENF, EMP_NFSI.NFSI_ICMS_SUB_BASE_CALCULO ou "
     "EMP_PDVI.PDVI_ICMS_SUB_BASE_CALCULO"},
};

constexpr OrigemColuna kCadastro[] = {
    {"ALIQUOTA_ICMS", "EMP_ICMS.ICM_ALQT"},
};

constexpr OrigemColuna kInventario[] = {
    {"ALIQUOTA_ICMS", "EMP_ICMS.ICM_ALQT"},
    {"ALIQUOTA_IPI", "média de EMP_ENTRADAI.NFEI_IPIALIQUOTA"},
    {"PERCENTUAL_REDUCAO", "média de EMP_ENTRADAI.NFEI_ICMSREDUCAO"},
    {"BASE_SUBSTITUICAO", "média de EMP_ENTRADAI.NFEI_ICMSSUBBASENF"},
};

// The product record of the current row of a product statement (columns CODIGO,
// ALIQUOTA_ICMS, DESCRICAO, UNIDADE, NCM, ALIQUOTA_IPI, PERCENTUAL_REDUCAO, BASE_SUBSTITUICAO),
// valid for the period. `origens` name the columns in the messages.
std::unique_ptr<Registro75> Produto75(const LinhaLida& q, const Geracao& c, Origens origens) {
  const LeituraVerificada v(q, origens, [&q] { return "produto " + q.Texto("CODIGO"); });
  auto r = std::make_unique<Registro75>();
  r->Codigo = std::to_string(q.Inteiro("CODIGO"));
  r->AliquotaICMS = v.Valor("ALIQUOTA_ICMS", "Alíquota do ICMS negativa");
  r->DataInicial = c.DataInicial;
  r->DataFinal = c.DataFinal;
  r->Descricao = q.Texto("DESCRICAO");
  r->Unidade = q.Texto("UNIDADE");
  r->NCM = q.Texto("NCM");
  r->AliquotaIpi = v.Valor("ALIQUOTA_IPI", "Alíquota do IPI negativa");
  r->Reducao = v.Valor("PERCENTUAL_REDUCAO", "Redução da base de cálculo negativa");
  r->BaseST = v.Valor("BASE_SUBSTITUICAO", "Base de cálculo do ICMS retido negativa");
  return r;
}

// The product id a code of the file stands for: its digits read as a number ("0018" is
// product 18), as the product statements write PRD_ID; nothing for a code that is no number.
std::optional<std::string> ProdutoDoCodigo(const std::string& codigo) {
  std::int64_t id = 0;
  const auto [fim, erro] = std::from_chars(codigo.data(), codigo.data() + codigo.size(), id);
  if (codigo.empty() || erro != std::errc() || fim != codigo.data() + codigo.size()) return {};
  return std::to_string(id);
}

class LinhaDoProdutoMovido final : public LinhaEmMemoria {
 public:
  static constexpr std::string_view kNomes[] = {"ALIQUOTA_IPI", "PERCENTUAL_REDUCAO",
                                                "BASE_SUBSTITUICAO"};
  LinhaDoProdutoMovido(const LinhaLida& cadastro, const MediasDoProduto& medias)
      : LinhaEmMemoria(kNomes), cadastro_(cadastro), medias_(medias) {}

  bool Nulo(std::string_view c) const override {
    return EhMedia(c) ? LinhaEmMemoria::Nulo(c) : cadastro_.Nulo(c);
  }
  std::string Texto(std::string_view c) const override {
    return EhMedia(c) ? LinhaEmMemoria::Texto(c) : cadastro_.Texto(c);
  }
  std::int64_t Inteiro(std::string_view c) const override {
    return EhMedia(c) ? LinhaEmMemoria::Inteiro(c) : cadastro_.Inteiro(c);
  }
  fb::DecimalExato Decimal(std::string_view c) const override {
    return EhMedia(c) ? LinhaEmMemoria::Decimal(c) : cadastro_.Decimal(c);
  }
  DataHora Data(std::string_view c) const override {
    return EhMedia(c) ? LinhaEmMemoria::Data(c) : cadastro_.Data(c);
  }

 private:
  static bool EhMedia(std::string_view coluna) {
    for (std::string_view n : kNomes) {
      if (n == coluna) return true;
    }
    return false;
  }
  Celula CelulaDe(std::size_t indice) const override {
    const Media& m = indice == 0 ? medias_.ipi : indice == 1 ? medias_.reducao : medias_.base_st;
    return Celula::DeQuantia(m.Valor());
  }
  const LinhaLida& cadastro_;
  const MediasDoProduto& medias_;
};

// Gives each code still waiting in `pendentes` (product id -> codes of the file) its record
// from the first row of `consulta` that describes its product, and takes it off the list. A
// product of `movidos` is left for the stored products' pass (`medias` absent), or takes there
// its stored row with the averages of its movement (`medias` present).
void Preencher(BancoDoErp& banco, const Geracao& c, const Consulta& consulta, Origens origens,
               std::map<std::string, std::vector<std::string>>& pendentes,
               std::map<std::string, std::unique_ptr<Registro75>>& produtos,
               const std::map<std::int64_t, MediasDoProduto>& movidos, bool medias) {
  Leitura q = banco.Ler(consulta);
  for (q.Abrir(c); !q.Eof() && !pendentes.empty(); q.Proxima()) {
    const std::int64_t id = q.Inteiro("CODIGO");
    const auto pendente = pendentes.find(std::to_string(id));
    if (pendente == pendentes.end()) continue;
    const auto movido = movidos.find(id);
    std::unique_ptr<Registro75> r;
    if (movido == movidos.end()) {
      r = Produto75(q, c, origens);
    } else if (medias) {
      const LinhaDoProdutoMovido linha(q, movido->second);
      r = Produto75(linha, c, kMovidosNoPeriodo);
    } else {
      continue;
    }
    for (const std::string& codigo : pendente->second) {
      auto produto = std::make_unique<Registro75>(*r);
      produto->Codigo = codigo;
      produtos[codigo] = std::move(produto);
    }
    pendentes.erase(pendente);
  }
}

// The same from the inventory's products, in the order of the inventory's rows: a product
// the file cites whose values were refused ends the run with that refusal.
void PreencherDoInventario(const ProdutosDoInventario& inventario,
                           std::map<std::string, std::vector<std::string>>& pendentes,
                           std::map<std::string, std::unique_ptr<Registro75>>& produtos) {
  for (const ProdutoDoInventario& p : inventario) {
    if (pendentes.empty()) return;
    const auto pendente = pendentes.find(p.id);
    if (pendente == pendentes.end()) continue;
    if (p.recusa) std::rethrow_exception(p.recusa);
    for (const std::string& codigo : pendente->second) {
      auto produto = std::make_unique<Registro75>(*p.registro);
      produto->Codigo = codigo;
      produtos[codigo] = std::move(produto);
    }
    pendentes.erase(pendente);
  }
}

// The products from the inventory's (`inventario`) or else from the movement of the period
// (`movimento`).
void MontarProdutosDe(BancoDoErp& banco, const Geracao& c, const NotasDoPeriodo* movimento,
                      ProdutosDoInventario* inventario, const std::set<std::string>& codigos,
                      Lista75& registros) {
  if (codigos.empty()) return;
  std::map<std::string, std::vector<std::string>> pendentes;
  std::vector<std::string> sem_produto;
  for (const std::string& codigo : codigos) {
    if (const auto id = ProdutoDoCodigo(codigo)) {
      pendentes[*id].push_back(codigo);
    } else {
      sem_produto.push_back(codigo);
    }
  }
  std::map<std::string, std::unique_ptr<Registro75>> produtos;
  const std::map<std::int64_t, MediasDoProduto> nenhum;
  const auto& movidos = movimento != nullptr ? movimento->ProdutosMovidos() : nenhum;
  if (inventario != nullptr) {
    PreencherDoInventario(*inventario, pendentes, produtos);
    inventario->clear();
  } else {
    // Purchases first, then sales, then the point of sale: the first branch that moved a
    // product describes it. The coupons are read only for a product no invoice moved (the
    // products of the items 54 never are).
    const bool sem_nota = std::any_of(pendentes.begin(), pendentes.end(), [&](const auto& p) {
      return movidos.count(std::stoll(p.first)) == 0;
    });
    if (sem_nota) {
      Preencher(banco, c, consultas::ProdutosDosCupons(), kMovidosNoPeriodo, pendentes, produtos,
                movidos, false);
    }
  }
  if (!pendentes.empty()) {
    Preencher(banco, c, consultas::ProdutosCadastrados(), kCadastro, pendentes, produtos, movidos,
              true);
  }
  for (const auto& [id, codigos_do_produto] : pendentes) {
    for (const std::string& codigo : codigos_do_produto)
      sem_produto.push_back(codigo);
  }
  if (!sem_produto.empty()) {
    throw ErroSintegra("O produto de código " + sem_produto.front() +
                       ", citado nos registros do arquivo, não está no cadastro de produtos "
                       "(EMP_PRODUTO.PRD_ID): cadastre-o no ERP ou corrija o código.");
  }
  for (auto& [codigo, produto] : produtos)
    registros.Adicionar(std::move(produto));
}

}  // namespace

ProdutoDoInventario LerProdutoDoInventario(const Leitura& q, const Geracao& c) {
  ProdutoDoInventario p;
  p.id = std::to_string(q.Inteiro("CODIGO"));
  try {
    p.registro = Produto75(q, c, kInventario);
  } catch (const ErroSintegra&) {
    p.recusa = std::current_exception();
  }
  return p;
}

void MontarProdutosDoInventario(BancoDoErp& banco, const Geracao& c,
                                ProdutosDoInventario inventario,
                                const std::set<std::string>& codigos, Lista75& registros) {
  MontarProdutosDe(banco, c, nullptr, &inventario, codigos, registros);
}

void MontarProdutosMovidos(BancoDoErp& banco, const Geracao& c, const NotasDoPeriodo& notas,
                           const std::set<std::string>& codigos, Lista75& registros) {
  MontarProdutosDe(banco, c, &notas, nullptr, codigos, registros);
}

}  // namespace sintegra
