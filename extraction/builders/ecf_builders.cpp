// Records 60M, 60A, 60D, 60I and 60R: the fiscal printer data of the period. The ERP keeps
// the reductions (60M), their totalizers (60A) and the coupon items in the shape of the
// records: one 60M, 60A and 60I per row, in the order the database returns the rows (the
// order of the 60A and 60I lines under their reduction). The summaries are built from the
// items, in the same reading as the 60I: one 60D per day, printer, product and tax situation,
// one 60R per month, product and situation, with the quantity, the value (quantity x unit
// price, item by item), the base and the ICMS of their items summed exactly. The writer places
// each analytic record under its reduction by serial number and date when it writes the file.
// What the file cannot hold (a negative counter or amount, letters in a number) is refused
// with the column and the printer's row.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "extraction/builders/builders.h"
#include "extraction/builders/exact_sum.h"
#include "extraction/statements.h"
#include "writer/format.h"

namespace sintegra {
namespace {

// The statements read the tables whole (SELECT *): every column is the table's own.
constexpr OrigemColuna kReducao[] = {
    {"ECFM_DATA_EMISSAO", "EMP_ECF_MODELO.ECFM_DATA_EMISSAO"},
    {"ECFM_NUM_ORDEM", "EMP_ECF_MODELO.ECFM_NUM_ORDEM"},
    {"ECFM_NUM_CONT_INICIO", "EMP_ECF_MODELO.ECFM_NUM_CONT_INICIO"},
    {"ECFM_NUM_CONT_FINAL", "EMP_ECF_MODELO.ECFM_NUM_CONT_FINAL"},
    {"ECFM_NUM_CRZ", "EMP_ECF_MODELO.ECFM_NUM_CRZ"},
    {"ECFM_NUM_CRO", "EMP_ECF_MODELO.ECFM_NUM_CRO"},
    {"ECFM_VL_VENDA_BRUTA", "EMP_ECF_MODELO.ECFM_VL_VENDA_BRUTA"},
    {"ECFM_VL_TOTALIZADOR_GERAL", "EMP_ECF_MODELO.ECFM_VL_TOTALIZADOR_GERAL"},
};
constexpr OrigemColuna kAnalitico[] = {
    {"ECFA_DATA_EMISSAO", "EMP_ECF_ANALITICO.ECFA_DATA_EMISSAO"},
    {"ECFA_VL_TOTALIZADOR_PARCIAL", "EMP_ECF_ANALITICO.ECFA_VL_TOTALIZADOR_PARCIAL"},
};
constexpr OrigemColuna kItem[] = {
    {"ECFI_DATA_EMISSAO", "EMP_ECF_ITENS.ECFI_DATA_EMISSAO"},
    {"ECFI_NUM_COO", "EMP_ECF_ITENS.ECFI_NUM_COO"},
    {"ECFI_NUM_ITEM", "EMP_ECF_ITENS.ECFI_NUM_ITEM"},
    {"ECFI_QUANTIDADE", "EMP_ECF_ITENS.ECFI_QUANTIDADE"},
    {"ECFI_VL_UNITARIO", "EMP_ECF_ITENS.ECFI_VL_UNITARIO"},
    {"ECFI_BASE_ICMS", "EMP_ECF_ITENS.ECFI_BASE_ICMS"},
    {"ECFI_VL_ICMS", "EMP_ECF_ITENS.ECFI_VL_ICMS"},
};

// "ECF BE091210100011204567 de 01/02/2024": the printer and the day of a row.
std::string DescricaoEcf(const Leitura& q, std::string_view serie, std::string_view dia) {
  std::string d = "ECF " + q.Texto(serie);
  if (!q.Nulo(dia)) d += " de " + FormatarDDMMAAAA(q.Data(dia));
  return d;
}

// "item 1 do cupom 000101 do ECF BE091210100011204567 de 01/02/2024".
std::string DescricaoItemDoCupom(const Leitura& q) {
  return "item " + q.Texto("ECFI_NUM_ITEM") + " do cupom " + q.Texto("ECFI_NUM_COO") + " do " +
         DescricaoEcf(q, "ECFI_NUM_SERIE", "ECFI_DATA_EMISSAO");
}

// The figures of one coupon item, checked: its quantity (an integer column, NULL reads as 0),
// its value (quantity x unit price, exact), its ICMS base and value.
struct FigurasDoItem {
  std::int32_t quantidade = 0;
  fb::DecimalExato valor;
  fb::DecimalExato base;
  fb::DecimalExato icms;
};

FigurasDoItem LerFiguras(const LeituraVerificada& v) {
  FigurasDoItem f;
  f.quantidade = v.Inteiro("ECFI_QUANTIDADE", "Quantidade negativa");
  const fb::DecimalExato unitario = v.ValorExato("ECFI_VL_UNITARIO", "Valor unitário negativo");
  if (!MultiplicarExato(unitario, f.quantidade, f.valor)) {
    v.Recusar("ECFI_VL_UNITARIO", "Valor do item grande demais", unitario.Texto());
  }
  f.base = v.ValorExato("ECFI_BASE_ICMS", "Base de cálculo do ICMS negativa");
  f.icms = v.ValorExato("ECFI_VL_ICMS", "Valor do ICMS negativo");
  return f;
}

// The tax situation as the file writes it, without punctuation: two spellings the file cannot
// tell apart are one situation. The key of the summaries, and what they carry.
std::string Situacao(const Leitura& q) {
  return RemoverPontuacao(q.Texto("ECFI_SIT_ALIQUOTA_ICMS"));
}

// The figures of the items of one summary, summed exactly.
struct Somas {
  SomaExata quantidade;
  SomaExata valor;
  SomaExata base;
  SomaExata icms;

  void Somar(const FigurasDoItem& f, const LeituraVerificada& v) {
    if (!quantidade.Somar(fb::DecimalExato{f.quantidade, 0}) || !valor.Somar(f.valor) ||
        !base.Somar(f.base) || !icms.Somar(f.icms)) {
      v.Recusar("ECFI_VL_UNITARIO", "Soma dos itens grande demais", {});
    }
  }
};

// A summary being built: its record, whose figures are set once its items are summed.
template <class Registro>
struct Resumo {
  std::unique_ptr<Registro> registro;
  Somas somas;
};

}  // namespace

void MontarReducoesZ(BancoDoErp& banco, const Geracao& c, Lista60M& registros) {
  Leitura q = banco.Ler(consultas::ReducoesZ());
  const LeituraVerificada v(
      q, kReducao, [&q] { return DescricaoEcf(q, "ECFM_NUM_SERIE", "ECFM_DATA_EMISSAO"); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    auto r = std::make_unique<Registro60M>();
    r->Emissao = v.Data("ECFM_DATA_EMISSAO", "Data da redução Z não informada");
    r->NumSerie = q.Texto("ECFM_NUM_SERIE");
    r->NumOrdem = v.InteiroDeTexto("ECFM_NUM_ORDEM", "Número de ordem do ECF");
    r->ModeloDoc = q.Texto("ECFM_MODELO");
    // Counters are 32-bit integer columns; NULL reads as 0.
    r->CooInicial = v.Inteiro("ECFM_NUM_CONT_INICIO", "Contador de ordem inicial negativo");
    r->CooFinal = v.Inteiro("ECFM_NUM_CONT_FINAL", "Contador de ordem final negativo");
    r->CRZ = v.Inteiro("ECFM_NUM_CRZ", "Contador de reduções Z negativo");
    r->CRO = v.Inteiro("ECFM_NUM_CRO", "Contador de reinício de operação negativo");
    r->VendaBruta = v.Valor("ECFM_VL_VENDA_BRUTA", "Venda bruta negativa");
    r->ValorGT = v.Valor("ECFM_VL_TOTALIZADOR_GERAL", "Totalizador geral negativo");
    registros.Adicionar(std::move(r));
  }
}

void MontarTotalizadoresParciais(BancoDoErp& banco, const Geracao& c, Lista60A& registros) {
  Leitura q = banco.Ler(consultas::TotalizadoresParciais());
  const LeituraVerificada v(
      q, kAnalitico, [&q] { return DescricaoEcf(q, "ECFA_NUM_SERIE", "ECFA_DATA_EMISSAO"); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    auto r = std::make_unique<Registro60A>();
    r->Emissao = v.Data("ECFA_DATA_EMISSAO", "Data da redução Z não informada");
    r->NumSerie = q.Texto("ECFA_NUM_SERIE");
    r->StAliquota = q.Texto("ECFA_SIT_ALIQUOTA_ICMS");
    r->Valor = v.Valor("ECFA_VL_TOTALIZADOR_PARCIAL", "Totalizador parcial negativo");
    registros.Adicionar(std::move(r));
  }
}

void MontarItensEResumosDosCupons(BancoDoErp& banco, const Geracao& c,
                                  const ListasDosCupons& listas) {
  Leitura q = banco.Ler(consultas::ItensDosCupons());
  const LeituraVerificada v(q, kItem, [&q] { return DescricaoItemDoCupom(q); });
  // Day, printer (its serial number as stored: the writer finds the reduction by it), product
  // and situation.
  using ChaveDoDia = std::tuple<DataHora, std::string, std::string, std::string>;
  using ChaveDoMes =
      std::tuple<int, unsigned, std::string, std::string>;  // year, month, code, situation
  std::map<ChaveDoDia, Resumo<Registro60D>> diarios;
  std::map<ChaveDoMes, Resumo<Registro60R>> mensais;
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    const DataHora emissao = v.Data("ECFI_DATA_EMISSAO", "Data de emissão não informada");
    const std::string serie = q.Texto("ECFI_NUM_SERIE");
    const std::string codigo = q.Texto("ECFI_COD_ITEM");
    // The item's own columns are checked before its figures, and only when its 60I is made.
    std::unique_ptr<Registro60I> item;
    if (listas.itens != nullptr) {
      item = std::make_unique<Registro60I>();
      item->Emissao = emissao;
      item->ModeloDoc = q.Texto("ECFI_MODELO");
      item->Cupom = v.Numero("ECFI_NUM_COO", "Número do cupom");
      item->Item = v.Inteiro("ECFI_NUM_ITEM", "Número do item negativo");
    }
    const FigurasDoItem f = LerFiguras(v);
    if (item) {
      item->NumSerie = serie;
      item->Codigo = codigo;
      item->Quantidade = f.quantidade;
      item->Valor = f.valor.ParaDouble();  // the item's value, not its unit price
      item->BaseDeCalculo = f.base.ParaDouble();
      item->StAliquota = q.Texto("ECFI_SIT_ALIQUOTA_ICMS");
      item->ValorIcms = f.icms.ParaDouble();
      listas.itens->Adicionar(std::move(item));
    }
    const std::string situacao =
        listas.por_dia != nullptr || listas.por_mes != nullptr ? Situacao(q) : std::string();
    if (listas.por_dia != nullptr) {
      auto [lugar, novo] = diarios.try_emplace(ChaveDoDia{emissao, serie, codigo, situacao});
      Resumo<Registro60D>& resumo = lugar->second;
      if (novo) {
        resumo.registro = std::make_unique<Registro60D>();
        std::tie(resumo.registro->Emissao, resumo.registro->NumSerie, resumo.registro->Codigo,
                 resumo.registro->StAliquota) = lugar->first;
      }
      resumo.somas.Somar(f, v);
    }
    if (listas.por_mes != nullptr) {
      const std::chrono::year_month_day dia = emissao.Data();
      auto [lugar, novo] = mensais.try_emplace(ChaveDoMes{
          static_cast<int>(dia.year()), static_cast<unsigned>(dia.month()), codigo, situacao});
      Resumo<Registro60R>& resumo = lugar->second;
      if (novo) {
        resumo.registro = std::make_unique<Registro60R>();
        resumo.registro->MesAno = FormatarMMAAAA(emissao);
        resumo.registro->Codigo = std::get<2>(lugar->first);
        resumo.registro->Aliquota = std::get<3>(lugar->first);
      }
      resumo.somas.Somar(f, v);
    }
  }
  // The summaries go to their lists in the order of their keys: under each reduction the 60D
  // come by product code, then situation; the 60R by month, product and situation.
  for (auto& [chave, resumo] : diarios) {
    Registro60D& r = *resumo.registro;
    r.Quantidade = resumo.somas.quantidade.ParaDouble();
    r.Valor = resumo.somas.valor.ParaDouble();
    r.BaseDeCalculo = resumo.somas.base.ParaDouble();
    r.ValorIcms = resumo.somas.icms.ParaDouble();
    listas.por_dia->Adicionar(std::move(resumo.registro));
  }
  for (auto& [chave, resumo] : mensais) {
    Registro60R& r = *resumo.registro;
    r.Qtd = resumo.somas.quantidade.ParaDouble();
    r.Valor = resumo.somas.valor.ParaDouble();
    r.BaseDeCalculo = resumo.somas.base.ParaDouble();
    listas.por_mes->Adicionar(std::move(resumo.registro));
  }
}

}  // namespace sintegra
