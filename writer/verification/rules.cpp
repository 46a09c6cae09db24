/*
 * Holds the single table that describes each rule: its enum value, code, severity, what it checks
 * and why. It serves that table by enum value, by name of severity, or whole. A compile-time check
 * ties the table to the Regra enumeration: the same count, and each row at the index of its value,
 * which lets Descrever reach a rule with no search. The rows are grouped by code prefix (ESTR,
 * CAMPO, PER, CFOP, REL, VALOR). The REL-PRODUTO-SEM-75, REL-75-SEM-USO, REL-60-SEM-60M and
 * REL-60-FORA-DO-GRUPO rows are the rules that RelacoesEntreRegistros reports.
 */
#include "writer/verification/rules.h"

#include <array>

namespace sintegra {
namespace {

using enum Gravidade;

// The one table of the rules. A rule is an "erro" only where the state's practical guide of
// the format says the validator rejects the file, or where the file cannot be read without
// it; in doubt it is an "aviso", and `porque` says why.
constexpr DescricaoRegra kRegras[] = {
    // --- Structure -------------------------------------------------------------------------
    {Regra::EstrTamanho, "ESTR-TAMANHO", erro,
     "linha com tamanho diferente do seu registro (126 posições; 88SP02, 88SP03, 88STES e "
     "88STITNF têm o tamanho dos seus leiautes)",
     "o validador lê cada campo pela posição; o guia põe o tamanho das linhas entre as causas "
     "de rejeição"},
    {Regra::EstrLinhaVazia, "ESTR-LINHA-VAZIA", erro, "linha vazia no arquivo",
     "o guia exige o fim do arquivo logo após o CR LF do último 90; uma linha vazia é um "
     "registro sem tipo"},
    {Regra::EstrFimLf, "ESTR-FIM-LF", aviso, "linhas terminadas só com LF, sem o CR",
     "o guia pede CR LF ao fim de cada registro, mas não diz que o validador rejeita o LF"},
    {Regra::EstrFimMisto, "ESTR-FIM-MISTO", aviso,
     "arquivo que mistura linhas terminadas com CR LF e só com LF",
     "sinal de arquivo montado por partes; o guia pede CR LF em todas as linhas"},
    {Regra::EstrFimAusente, "ESTR-FIM-AUSENTE", aviso, "última linha sem o CR LF no fim",
     "o guia pede o fim do arquivo logo após o CR LF do último 90; não diz que o validador "
     "rejeita a linha sem ele"},
    {Regra::EstrControle, "ESTR-CONTROLE", erro,
     "caractere de controle (NUL, TAB, CR solto...) dentro de uma linha",
     "o validador só lê arquivo texto, com posições preenchidas por números, letras ou "
     "espaços"},
    {Regra::EstrByteIndefinido, "ESTR-BYTE-INDEFINIDO", aviso,
     "byte que o Windows-1252 não define (81, 8D, 8F, 90, 9D em hexadecimal) num campo de texto",
     "num campo de texto ocupa uma posição e o validador o lê; o estado vê um caractere "
     "estranho (num campo numérico a regra CAMPO-NUMERICO o recusa)"},
    {Regra::EstrTipo, "ESTR-TIPO", erro, "tipo de registro que o formato não tem",
     "o validador não sabe ler a linha"},
    {Regra::EstrOrdem, "ESTR-ORDEM", aviso,
     "tipos de registro fora da ordem do formato (10, 11, 50, 51, 53, 54, 55, 60, 61, 70, 71, "
     "74, 75, 76, 77, 85, 86, 88, 90)",
     "o guia pede a ordem crescente dos tipos, mas não diz que o validador rejeita a troca; "
     "as relações entre registros são conferidas em qualquer ordem"},
    {Regra::Estr10, "ESTR-10", erro, "o registro 10 na primeira linha e só uma vez",
     "sem ele o validador não tem o informante nem o período; o guia o exige primeiro e único"},
    {Regra::Estr11, "ESTR-11", erro, "o registro 11 na segunda linha e só uma vez",
     "o guia o exige segundo e único, em todo arquivo"},
    {Regra::Estr90Ultimo, "ESTR-90-ULTIMO", erro,
     "o registro 90 no fim do arquivo, sem outra linha depois dele",
     "o guia exige o 90 como último registro, com os totais do arquivo"},
    {Regra::Estr90Total, "ESTR-90-TOTAL", erro,
     "total de cada tipo no registro 90 igual ao número de linhas do tipo (60 conta 60M, 60A, "
     "60D, 60I e 60R; 61 conta 61 e 61R; 88 todos os 88), e só os tipos que o arquivo tem",
     "é a conferência de integridade do arquivo; o guia diz como cada total é formado"},
    {Regra::Estr90TotalGeral, "ESTR-90-TOTAL-GERAL", erro,
     "total geral (código 99, no último 90) igual ao número de linhas do arquivo",
     "é a conferência de integridade do arquivo; o guia diz como o total geral é formado"},
    {Regra::Estr90Posicao126, "ESTR-90-POSICAO-126", erro,
     "posição 126 de cada registro 90 com o número de registros 90 do arquivo",
     "o guia manda repetir esse número em todas as linhas 90; é por ele que o validador sabe "
     "onde estão os totais"},
    {Regra::Estr90Informante, "ESTR-90-INFORMANTE", erro,
     "CNPJ e inscrição estadual do registro 90 iguais aos do registro 10",
     "o guia diz que a divergência acarreta a rejeição do arquivo"},
    // --- Fields ----------------------------------------------------------------------------
    {Regra::CampoNumerico, "CAMPO-NUMERICO", erro,
     "campo numérico só com algarismos, sem brancos, pontos, vírgulas ou sinais",
     "o guia diz que brancos ou símbolos num campo numérico rejeitam o arquivo"},
    {Regra::CampoData, "CAMPO-DATA", erro,
     "data AAAAMMDD que existe no calendário (mês e ano MMAAAA com mês de 01 a 12)",
     "o guia diz que o validador reconhece e rejeita datas inexistentes"},
    {Regra::CampoUf, "CAMPO-UF", erro,
     "UF entre as 27 unidades da federação, ou EX no exterior (no registro 10, só as 27)",
     "o guia pede UF válida; a UF comanda a conferência da inscrição estadual"},
    {Regra::CampoCnpj, "CAMPO-CNPJ", erro,
     "dígitos verificadores do CNPJ, ou do CPF com 000 à esquerda; zeros só para quem não "
     "tem CNPJ nem CPF (exterior), nunca no informante",
     "o validador confere o número; o guia aceita zeros só nessas operações"},
    {Regra::CampoIe, "CAMPO-IE", erro,
     "inscrição estadual pelos dígitos verificadores da sua UF, ou ISENTO",
     "o guia põe as inscrições inconsistentes entre as causas de rejeição"},
    {Regra::CampoCodigo, "CAMPO-CODIGO", erro,
     "código de tabela fechada: emitente P ou T; situação N, S, E, X, 2 ou 4; convênio, "
     "natureza e finalidade do registro 10; posse do 74; modelo 2B, 2C ou 2D do 60M; "
     "modalidade do frete do 70; tipo de receita do 76 e 77",
     "o validador recusa conteúdo fora da tabela do campo (o guia cita os códigos indevidos)"},
    // --- Period ----------------------------------------------------------------------------
    {Regra::Per10, "PER-10", aviso,
     "período do registro 10 do primeiro ao último dia de um mesmo mês",
     "o guia pede o mês inteiro, mas há estados que aceitam outros períodos"},
    {Regra::PerData, "PER-DATA", erro,
     "data dos documentos (50, 51, 53, 55, 60, 61, 70, 71, 76; o 54 vai com o seu 50) dentro do "
     "período do registro 10",
     "o guia diz que datas fora do período provocam a rejeição do arquivo"},
    {Regra::PerMes, "PER-MES", erro, "mês e ano dos registros 60R e 61R dentro do período",
     "é a data desses resumos mensais; o guia rejeita as datas fora do período"},
    // --- CFOP ------------------------------------------------------------------------------
    {Regra::CfopInvalido, "CFOP-INVALIDO", erro,
     "CFOP que existe: quatro algarismos, o primeiro 1, 2 ou 3 (entradas) ou 5, 6 ou 7 "
     "(saídas), e não um título de grupo da tabela (x.000, x.100, x.150...)",
     "o guia diz que o campo aceita somente CFOP válido"},
    {Regra::CfopSentido, "CFOP-SENTIDO", aviso,
     "documento emitido por terceiros (emitente T) com CFOP de saída",
     "o guia pede o CFOP de entrada nas aquisições; o validador não tem como saber o sentido "
     "de cada operação"},
    {Regra::CfopUf, "CFOP-UF", aviso,
     "CFOP coerente com a UF da outra parte nos registros 50, 51 e 53: mesma UF do registro 10 "
     "começa com 1 ou 5, outra UF com 2 ou 6, EX com 3 ou 7",
     "o guia pede essa coerência nos módulos de digitação e há exceções legítimas (venda "
     "presencial a consumidor de outro estado); transporte e comunicação (70, 76) ficam de "
     "fora porque o CFOP segue o início do serviço, não a UF do prestador"},
    // --- Relations -------------------------------------------------------------------------
    {Regra::Rel51Sem50, "REL-51-SEM-50", erro,
     "cada 51 com o seu 50: mesmo CNPJ, data, UF, série, número e CFOP, num 50 de nota modelo "
     "01 ou 55 (o 51 não tem modelo)",
     "o guia diz que o validador compara assim e recusa o 51 sem 50 correspondente"},
    {Regra::Rel53Sem50, "REL-53-SEM-50", erro,
     "cada 53 com o seu 50: mesmo CNPJ, data, UF, modelo, série, número e CFOP",
     "o guia exige esses campos iguais aos do 50 correspondente (integridade relacional)"},
    {Regra::Rel54Sem50, "REL-54-SEM-50", erro,
     "cada 54 com o seu 50: mesmo CNPJ, modelo, série, número e CFOP",
     "o guia diz que o validador recusa o 54 sem 50 correspondente"},
    {Regra::RelModelo, "REL-MODELO", erro,
     "conta de energia (06) e de telecomunicações (22) só no 50, nunca no 51, 53 ou 54",
     "o guia diz que o validador rejeita esses modelos nos registros 51, 53 e 54"},
    {Regra::RelProdutoSem75, "REL-PRODUTO-SEM-75", erro,
     "cada código de produto usado nos registros 54, 60D, 60I, 60R, 61R, 74 e 77 com o seu 75",
     "o guia exige o código no 75 pelo menos uma vez (integridade relacional)"},
    {Regra::Rel75SemUso, "REL-75-SEM-USO", aviso, "registro 75 de um produto que nada usa",
     "o validador avisa que sobra um 75, mas não rejeita por isso"},
    {Regra::Rel60Sem60M, "REL-60-SEM-60M", erro,
     "cada 60A, 60D e 60I com um 60M do mesmo dia e equipamento",
     "sem a redução Z do dia o validador não tem onde pôr os totais do equipamento"},
    {Regra::Rel60ForaDoGrupo, "REL-60-FORA-DO-GRUPO", aviso,
     "60A, 60D e 60I logo abaixo do 60M do mesmo dia e equipamento",
     "o validador atual espera o bloco agrupado por redução; versões antigas aceitavam todos "
     "os 60M primeiro e os analíticos depois"},
    {Regra::Rel54Item, "REL-54-ITEM", aviso,
     "número do item do 54 de 001 a 990, ou 991 (frete), 992 (seguro) e 999 (outras "
     "despesas), estes sem código de produto e com CST em branco",
     "o guia pede assim, mas não diz que o validador rejeita"},
    {Regra::Rel5054Valor, "REL-50-54-VALOR", aviso,
     "os registros 50 de uma nota coerentes com os seus itens 54: mesma base de cálculo do "
     "ICMS, e valor total não menor que o dos produtos menos os descontos",
     "o guia pede que os registros somem os valores da nota, mas o validador não confere as "
     "somas; o estado pode questionar"},
    // --- Amounts ---------------------------------------------------------------------------
    {Regra::ValorIcmsBase, "VALOR-ICMS-BASE", aviso, "ICMS não maior que a sua base de cálculo",
     "é conta impossível, mas o guia não diz que o validador a confere"},
    {Regra::ValorAliquota, "VALOR-ALIQUOTA", aviso, "alíquota de ICMS entre 0 e 25%",
     "o guia diz que a alíquota não tem verificação que implique rejeição, mas pode ser objeto "
     "de advertência"},
    {Regra::Valor61Numeracao, "VALOR-61-NUMERACAO", aviso,
     "número inicial do 61 não maior que o final",
     "intervalo impossível, mas o guia não diz que o validador o confere (o número leva só os "
     "seis últimos algarismos e pode virar)"},
};

// Evaluated at compile time by the static_assert below, so adding, removing or reordering a row
// out of enum order stops the build.
constexpr bool NaOrdemDaEnumeracao() {
  // A mismatch in count fails before the order is checked, so a Regra without a row is caught even
  // when every existing row is in place.
  if (std::size(kRegras) != kQuantidadeDeRegras) return false;
  for (std::size_t i = 0; i < std::size(kRegras); ++i) {
    // Row i must describe the Regra whose value is i. For example, EstrTamanho must be row 0 and
    // Valor61Numeracao the last row, as the table now holds them.
    if (static_cast<std::size_t>(kRegras[i].regra) != i) return false;
  }
  return true;
}
// Because of this check, Descrever and TodasAsRegras can rely on position alone.
static_assert(NaOrdemDaEnumeracao(), "a tabela de regras segue a ordem da enumeração");

}  // namespace

std::string_view NomeDaGravidade(Gravidade gravidade) {
  // Any value other than erro is named "aviso".
  return gravidade == Gravidade::erro ? "erro" : "aviso";
}

const DescricaoRegra& Descrever(Regra regra) {
  // Constant time: the enum value is the row index, which the static_assert above guarantees for
  // every value counted by kQuantidadeDeRegras.
  return kRegras[static_cast<std::size_t>(regra)];
}

std::span<const DescricaoRegra> TodasAsRegras() {
  // A view of the static array, valid for the whole run of the program and in enumeration order;
  // the table is not copied.
  return kRegras;
}

}  // namespace sintegra
