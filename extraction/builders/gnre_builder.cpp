// Record 55: the GNRE forms paid in the period. A paid form without its due date or reference
// month ends the run with a message naming the form and the column.
#include <memory>
#include <string>

#include "extraction/builders/builders.h"
#include "extraction/statements.h"

namespace sintegra {
namespace {

constexpr OrigemColuna kOrigens[] = {
    {"GNRE_CNPJCPF", "EMP_GNRE.GNRE_CNPJCPF"},     {"GNRE_DT_PG", "EMP_GNRE.GNRE_DT_PG"},
    {"GNRE_COD_BANCO", "EMP_GNRE.GNRE_COD_BANCO"}, {"GNRE_AGENCIA", "EMP_GNRE.GNRE_AGENCIA"},
    {"GNRE_NUMERO", "EMP_GNRE.GNRE_NUMERO"},       {"GNRE_VALOR", "EMP_GNRE.GNRE_VALOR"},
    {"GNRE_DT_VENC", "EMP_GNRE.GNRE_DT_VENC"},     {"GNRE_MESANO", "EMP_GNRE.GNRE_MESANO"},
};

// "GNRE 870002, GNRE_ID 2": the form's number, and the row's key for a form without one.
std::string DescricaoGuia(const Leitura& q) {
  return "GNRE " + q.Texto("GNRE_NUMERO") + ", GNRE_ID " + q.Texto("GNRE_ID");
}

}  // namespace

void MontarGuiasGnre(BancoDoErp& banco, const Geracao& c, Lista55& registros) {
  Leitura q = banco.Ler(consultas::GuiasGnre());
  const LeituraVerificada v(q, kOrigens, [&q] { return DescricaoGuia(q); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    auto r = std::make_unique<Registro55>();
    r->CNPJ = v.Digitos("GNRE_CNPJCPF", "CNPJ/CPF");
    r->Inscricao = q.Texto("GNRE_INSCE");
    // The dates of payment, due and reference are all part of the form: none is left for
    // the zero date to fill.
    r->DataPagamento = v.Data("GNRE_DT_PG", "Data de pagamento da GNRE não informada");
    r->UF = q.Texto("GNRE_UF_SUB");
    r->UFFavorecida = q.Texto("GNRE_UF_FAV");
    r->Banco = v.Inteiro("GNRE_COD_BANCO", "Código do banco negativo");
    r->Agencia = v.Inteiro("GNRE_AGENCIA", "Agência negativa");
    r->Numero = std::to_string(v.Inteiro("GNRE_NUMERO", "Número da GNRE negativo"));
    r->Valor = v.Valor("GNRE_VALOR", "Valor da GNRE negativo");
    r->Vencimento = v.Data("GNRE_DT_VENC", "Data de vencimento da GNRE não informada");
    r->MesAno = FormatarMMAAAA(v.Data("GNRE_MESANO", "Mês de referência da GNRE não informado"));
    r->NumeroConvenio = q.Texto("GNRE_NUM_CONV");
    registros.Adicionar(std::move(r));
  }
}

}  // namespace sintegra
