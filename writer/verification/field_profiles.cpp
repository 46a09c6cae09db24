#include "writer/verification/field_profiles.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace sintegra {
namespace {

// One exception to a field's default rules, found by record type and exact field name; `marcas`
// holds MarcaCampo bits and a non-empty `dominio` lists the accepted codes separated by spaces.
struct Anotacao {
  std::string_view tipo;
  std::string_view campo;
  std::uint16_t marcas = 0;
  std::string_view dominio = {};
};

// Situation of a document: normal, cancelled, late entry of a normal or of a cancelled one,
// use denied, number voided.
constexpr std::string_view kSituacoes = "N S E X 2 4";
// Who issued the document: the informant itself (P) or someone else (T).
constexpr std::string_view kEmitentes = "P T";

// By default a CNPJ field may hold zeros (a party abroad, a person without CPF), a state
// registration and a UF must be informed, and a date must be one. The exceptions:
constexpr Anotacao kAnotacoes[] = {
    {"10", "CNPJ", kDoInformante},
    {"10", "Código do convênio", 0, "1 2 3"},
    {"10", "Código da natureza das operações", 0, "1 2 3"},
    {"10", "Código da finalidade do arquivo", 0, "1 2 3 5"},

    {"50", "Data de emissão ou recebimento", kNoPeriodo},
    {"50", "UF", kUfDaParte},
    {"50", "Emitente", 0, kEmitentes},
    {"50", "Base de cálculo do ICMS", kBaseIcms},
    {"50", "Valor do ICMS", kValorIcms},
    {"50", "Alíquota", kAliquotaIcms},
    {"50", "Situação", 0, kSituacoes},

    {"51", "Data de emissão ou recebimento", kNoPeriodo},
    {"51", "UF", kUfDaParte},
    {"51", "Situação", 0, kSituacoes},

    {"53", "Data de emissão ou recebimento", kNoPeriodo},
    {"53", "UF", kUfDaParte},
    {"53", "Emitente", 0, kEmitentes},
    {"53", "Base de cálculo do ICMS retido", kBaseIcms},
    {"53", "ICMS retido", kValorIcms},
    {"53", "Situação", 0, kSituacoes},

    {"54", "Alíquota do ICMS", kAliquotaIcms},

    {"55", "CNPJ", kDoInformante},
    {"55", "Data do pagamento", kNoPeriodo},

    {"60M", "Data de emissão", kNoPeriodo},
    {"60M", "Modelo do documento fiscal", 0, "2B 2C 2D"},
    {"60A", "Data de emissão", kNoPeriodo},
    {"60A", "Situação tributária ou alíquota", kAliquotaIcms},
    {"60D", "Data de emissão", kNoPeriodo},
    {"60D", "Base de cálculo do ICMS", kBaseIcms},
    {"60D", "Valor do ICMS", kValorIcms},
    {"60D", "Situação tributária ou alíquota", kAliquotaIcms},
    {"60I", "Data de emissão", kNoPeriodo},
    {"60I", "Base de cálculo do ICMS", kBaseIcms},
    {"60I", "Valor do ICMS", kValorIcms},
    {"60I", "Situação tributária ou alíquota", kAliquotaIcms},
    {"60R", "Mês e ano de emissão", kNoPeriodo},
    {"60R", "Situação tributária ou alíquota", kAliquotaIcms},

    {"61", "Data de emissão", kNoPeriodo},
    {"61", "Base de cálculo do ICMS", kBaseIcms},
    {"61", "Valor do ICMS", kValorIcms},
    {"61", "Alíquota", kAliquotaIcms},
    {"61R", "Mês e ano de emissão", kNoPeriodo},
    {"61R", "Alíquota", kAliquotaIcms},

    {"70", "Data de emissão ou utilização", kNoPeriodo},
    {"70", "Base de cálculo do ICMS", kBaseIcms},
    {"70", "Valor do ICMS", kValorIcms},
    {"70", "Modalidade do frete", 0, "0 1 2"},
    {"70", "Situação", 0, kSituacoes},
    {"71", "Data de emissão", kNoPeriodo},

    {"74", "Código de posse das mercadorias", 0, "1 2 3"},
    {"74", "Inscrição Estadual do possuidor ou proprietário", kOpcional},
    {"74", "UF do possuidor ou proprietário", kOpcional},

    {"75", "Alíquota do ICMS", kAliquotaIcms},

    {"76", "Tipo de receita", 0, "1 2 3"},
    {"76", "Data de emissão ou recebimento", kNoPeriodo},
    {"76", "Base de cálculo do ICMS", kBaseIcms},
    {"76", "Valor do ICMS", kValorIcms},
    {"76", "Alíquota", kAliquotaIcms},
    {"76", "Situação", 0, kSituacoes},
    {"77", "Tipo de receita", 0, "1 2 3"},
    {"77", "Alíquota", kAliquotaIcms},

    // Export documents: the dates of the steps not yet taken are zeros.
    {"85", "Data da declaração", kOpcional},
    {"85", "Data do registro de exportação", kOpcional},
    {"85", "Data do conhecimento de embarque", kOpcional},
    {"85", "Data da averbação", kOpcional},
    {"85", "Data de emissão da nota fiscal", kOpcional},
    {"86", "Data do registro de exportação", kOpcional},
    {"86", "Inscrição Estadual", kOpcional},
    {"86", "UF", kOpcional},
    {"86", "Data de emissão da nota fiscal", kOpcional},

    {"88SME", "CNPJ", kDoInformante},
    {"88SMS", "CNPJ", kDoInformante},
    {"88D", "Emitente", 0, kEmitentes},
    {"88D", "Data de saída ou entrada", kOpcional},
    {"88D", "UF do local de saída", kOpcional},
    {"88D", "Inscrição Estadual do local de saída", kOpcional},
    {"88D", "UF do local de entrega", kOpcional},
    {"88D", "Inscrição Estadual do local de entrega", kOpcional},
    {"88E", "Inscrição Estadual", kOpcional},
    {"88T", "Emitente", 0, kEmitentes},
    {"88T", "UF do transportador", kOpcional},
    {"88T", "Inscrição Estadual do transportador", kOpcional},
    {"88T", "UF da placa 1", kOpcional},
    {"88T", "UF da placa 2", kOpcional},
    {"88T", "UF da placa 3", kOpcional},
    {"88SP02", "Inscrição Estadual do possuidor", kOpcional},
    {"88SP02", "UF do possuidor", kOpcional},
    {"88SP03", "Emitente", 0, kEmitentes},
    {"88SP03", "Base de cálculo do ICMS", kBaseIcms},
    {"88SP03", "Valor do ICMS", kValorIcms},
    {"88SP03", "Alíquota", kAliquotaIcms},
    {"88SP03", "Alíquota interna", kAliquotaIcms},
    {"88STITNF", "Alíquota do ICMS da operação própria", kAliquotaIcms},
    {"88STITNF", "Alíquota do ICMS da substituição tributária", kAliquotaIcms},

    {"90", "CNPJ", kDoInformante},
};

// Linear search by the type's text, returning -1 when no layout has it; constexpr so the
// build-time check below can run it.
constexpr int IndiceDoLeiaute(std::string_view tipo) {
  for (std::size_t i = 0; i < kTodosOsLeiautes.size(); ++i) {
    if (kTodosOsLeiautes[i]->tipo == tipo) return static_cast<int>(i);
  }
  return -1;
}

// Index of the first field with exactly this name, or -1; used at build time by the annotation
// check and at run time to find a registration's UF field.
constexpr int IndiceDoCampo(const LeiauteRegistro& leiaute, std::string_view nome) {
  for (std::size_t i = 0; i < leiaute.campos.size(); ++i) {
    if (leiaute.campos[i].nome == nome) return static_cast<int>(i);
  }
  return -1;
}

// Every annotation names a field its layout has: a renamed field fails the build here.
constexpr bool AnotacoesResolvidas() {
  for (const Anotacao& a : kAnotacoes) {
    const int leiaute = IndiceDoLeiaute(a.tipo);
    // A type that no layout has or a field that its layout lacks makes the whole check false,
    // which fails the static_assert.
    if (leiaute < 0 || IndiceDoCampo(*kTodosOsLeiautes[leiaute], a.campo) < 0) return false;
  }
  return true;
}
static_assert(AnotacoesResolvidas(), "uma anotação nomeia um campo que o leiaute não tem");

// Every text missing from the table falls to r88, so each 88 subtype ("88SME", "88D",
// "88STITNF"...) maps to the single r88 value.
TipoRegistro TipoDe(std::string_view tipo) {
  using enum TipoRegistro;
  constexpr std::pair<std::string_view, TipoRegistro> kTipos[] = {
      {"10", r10},   {"11", r11}, {"50", r50},   {"51", r51},   {"53", r53},   {"54", r54},
      {"55", r55},   {"56", r56}, {"60M", r60M}, {"60A", r60A}, {"60D", r60D}, {"60I", r60I},
      {"60R", r60R}, {"61", r61}, {"61R", r61R}, {"70", r70},   {"71", r71},   {"74", r74},
      {"75", r75},   {"76", r76}, {"77", r77},   {"85", r85},   {"86", r86},   {"90", r90},
  };
  for (const auto& [texto, id] : kTipos) {
    if (texto == tipo) return id;
  }
  return r88;
}

// The place of each type in the file. Records 54 and 56 alternate (each item followed by its
// vehicle complement); 60M, 60A, 60D and 60I alternate in the block of each reduction.
std::uint8_t OrdemDoTipo(std::string_view tipo) {
  // Types sharing a rank (54 and 56 at 5; 60M, 60A, 60D and 60I at 7) may interleave; any type not
  // listed, which means every 88 subtype, gets 19, between 86 at 18 and 90 at 20.
  constexpr std::pair<std::string_view, std::uint8_t> kOrdem[] = {
      {"10", 0},  {"11", 1},  {"50", 2},   {"51", 3},  {"53", 4},  {"54", 5},
      {"56", 5},  {"55", 6},  {"60M", 7},  {"60A", 7}, {"60D", 7}, {"60I", 7},
      {"60R", 8}, {"61", 9},  {"61R", 10}, {"70", 11}, {"71", 12}, {"74", 13},
      {"75", 14}, {"76", 15}, {"77", 16},  {"85", 17}, {"86", 18}, {"90", 20},
  };
  for (const auto& [t, ordem] : kOrdem) {
    if (t == tipo) return ordem;
  }
  return 19;  // the 88 family
}

// The UF field a state registration belongs to: "Inscrição Estadual<resto>" goes with
// "UF<resto>" of the same record; a GNRE's registration is the one in the favoured state.
std::int8_t UfDaInscricao(const LeiauteRegistro& leiaute, std::string_view nome) {
  // Record 55 pairs its registration with "UF favorecida" whatever the registration field is
  // called.
  if (leiaute.tipo == "55")
    return static_cast<std::int8_t>(IndiceDoCampo(leiaute, "UF favorecida"));
  constexpr std::string_view kInscricao = "Inscrição Estadual";
  // Cuts the prefix by its byte length, clamped by min so a shorter name yields an empty rest:
  // "Inscrição Estadual do transportador" leaves " do transportador", looked up as "UF do
  // transportador".
  const std::string resto(nome.substr(std::min(nome.size(), kInscricao.size())));
  // With no matching UF field this is -1, kSemCampo, which the header reads as the UF of record
  // 10.
  return static_cast<std::int8_t>(IndiceDoCampo(leiaute, "UF" + resto));
}

// Content kinds that put a field into com_conteudo by themselves, whatever its annotation.
bool CodigoDeConteudo(Conteudo c) {
  switch (c) {
    case Conteudo::Data:
    case Conteudo::MesAno:
    case Conteudo::UF:
    case Conteudo::CnpjCpf:
    case Conteudo::Inscricao:
    case Conteudo::Cfop:
      return true;
    default:
      return false;
  }
}

PerfilLeiaute Montar(const LeiauteRegistro& leiaute) {
  PerfilLeiaute perfil;
  perfil.leiaute = &leiaute;
  perfil.tipo = TipoDe(leiaute.tipo);
  perfil.ordem = OrdemDoTipo(leiaute.tipo);
  // Record types whose product code must have a record 75.
  for (std::string_view tipo : {"54", "60D", "60I", "60R", "61R", "74", "77"}) {
    if (leiaute.tipo == tipo) perfil.exige_75 = true;
  }
  // One byte per position of the line, all 0 until the required numeric fields mark theirs.
  perfil.posicoes_numericas.assign(leiaute.comprimento, 0);
  // The running start assumes fields are contiguous from position 0 in table order.
  std::size_t inicio = 0;
  for (const CampoLeiaute& campo : leiaute.campos) {
    CampoVerificado c;
    c.campo = &campo;
    c.inicio = static_cast<std::uint16_t>(inicio);
    c.largura = campo.largura;
    // A field without an annotation keeps marks 0 and an empty domain, the defaults; if two
    // annotations matched one field, the later would overwrite the earlier.
    for (const Anotacao& a : kAnotacoes) {
      if (a.tipo == leiaute.tipo && a.campo == campo.nome) {
        c.marcas = a.marcas;
        c.dominio = a.dominio;
      }
    }
    if (campo.conteudo == Conteudo::Inscricao) c.campo_uf = UfDaInscricao(leiaute, campo.nome);
    // The index this field will take when pushed at the end of the loop; it fits int8 only while a
    // layout has fewer than 128 fields.
    const auto indice = static_cast<std::int8_t>(perfil.campos.size());
    if (campo.formato == Formato::N) {
      // A numeric field that may be blank marks no positions, so its bytes are not demanded as
      // digits; it only sets the flag.
      if (campo.pode_ficar_em_branco) {
        perfil.tem_numerico_em_branco = true;
      } else {
        // For example a required field starting at 10 with width 4 sets positions 10 to 13 to 1.
        std::fill_n(perfil.posicoes_numericas.begin() + static_cast<std::ptrdiff_t>(inicio),
                    campo.largura, 1);
      }
    }
    // Content is checked when the kind is a code, the annotation gives a domain, or the field is
    // an ICMS rate.
    if (CodigoDeConteudo(campo.conteudo) || !c.dominio.empty() || (c.marcas & kAliquotaIcms)) {
      perfil.com_conteudo.push_back(static_cast<std::uint8_t>(indice));
    }
    // Situation and issuer count only when annotated with a domain; the ICMS and party-UF links
    // below keep the last marked field, while CFOP and product keep the first.
    if (campo.nome == "Situação" && !c.dominio.empty()) perfil.situacao = indice;
    if (campo.nome == "Emitente" && !c.dominio.empty()) perfil.emitente = indice;
    if (campo.conteudo == Conteudo::Cfop && perfil.cfop == kSemCampo) perfil.cfop = indice;
    if (c.marcas & kUfDaParte) perfil.uf_da_parte = indice;
    if (c.marcas & kBaseIcms) perfil.base_icms = indice;
    if (c.marcas & kValorIcms) perfil.valor_icms = indice;
    if (campo.conteudo == Conteudo::Produto && perfil.produto == kSemCampo) perfil.produto = indice;
    perfil.campos.push_back(c);
    inicio += campo.largura;
  }
  return perfil;
}

std::vector<PerfilLeiaute> MontarTodos() {
  std::vector<PerfilLeiaute> perfis;
  for (const LeiauteRegistro* leiaute : TodosOsLeiautes())
    perfis.push_back(Montar(*leiaute));
  return perfis;
}

// A flat 26×26 table indexed by first letter × 26 + second letter: "SP" is 18×26+15 = 483.
constexpr std::array<bool, 26 * 26> TabelaDeUfs() {
  std::array<bool, 26 * 26> tabela{};
  for (std::string_view uf :
       {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
        "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"}) {
    tabela[static_cast<std::size_t>((uf[0] - 'A') * 26 + (uf[1] - 'A'))] = true;
  }
  return tabela;
}
constexpr std::array<bool, 26 * 26> kUfs = TabelaDeUfs();

// The codes of four digits a CFOP can be, by their value: every item line has one, and the
// rules are settled once here instead.
constexpr std::array<bool, 10000> TabelaDeCfops() {
  std::array<bool, 10000> tabela{};
  // Only 1000 to 7999 can be true; every code below 1000 or from 8000 stays false. For example
  // 5102 (operation 5, group 1, final 2) is valid, while 5150 (final 50) and 4102 (operation 4)
  // are not.
  for (std::size_t codigo = 1000; codigo < 8000; ++codigo) {
    const std::size_t operacao = codigo / 1000;   // 1, 2, 3 entries; 5, 6, 7 exits
    const std::size_t grupo = codigo / 100 % 10;  // x.100 to x.600 and x.900
    const std::size_t final = codigo % 100;       // x.y00 and x.y50 are titles, not codes
    tabela[codigo] =
        operacao != 4 && grupo != 0 && grupo != 7 && grupo != 8 && final != 0 && final != 50;
  }
  return tabela;
}
constexpr std::array<bool, 10000> kCfops = TabelaDeCfops();

}  // namespace

// A function-local static is initialised once, even when the first calls are concurrent; later
// calls return the same vector, so references into it stay valid.
const std::vector<PerfilLeiaute>& TodosOsPerfis() {
  static const std::vector<PerfilLeiaute> perfis = MontarTodos();
  return perfis;
}

// Matches by the layout's address, not its type text, so only a layout object of the writer's
// table is found; anything else throws logic_error.
const PerfilLeiaute& PerfilDe(const LeiauteRegistro& leiaute) {
  for (const PerfilLeiaute& perfil : TodosOsPerfis()) {
    if (perfil.leiaute == &leiaute) return perfil;
  }
  throw std::logic_error("leiaute sem perfil de verificação: " + std::string(leiaute.tipo));
}

bool UfValida(std::string_view uf, bool exterior) {
  // Two uppercase ASCII letters are required before indexing, which keeps the index within 0 to
  // 675.
  if (uf.size() != 2 || uf[0] < 'A' || uf[0] > 'Z' || uf[1] < 'A' || uf[1] > 'Z') return false;
  // "EX" is not in the table; it is accepted only when `exterior` is true.
  if (uf == "EX") return exterior;
  return kUfs[static_cast<std::size_t>((uf[0] - 'A') * 26 + (uf[1] - 'A'))];
}

// Exactly four digits; their value, 0 to 9999, indexes kCfops directly, so "0102" reads as 102 and
// is refused.
bool CfopValido(std::string_view cfop) {
  if (cfop.size() != 4) return false;
  std::size_t codigo = 0;
  for (char c : cfop) {
    if (c < '0' || c > '9') return false;
    codigo = codigo * 10 + static_cast<std::size_t>(c - '0');
  }
  return kCfops[codigo];
}

}  // namespace sintegra
