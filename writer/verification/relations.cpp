#include "writer/verification/relations.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <tuple>

#include "writer/verification/reader.h"
#include "writer/verification/source_text.h"

namespace sintegra {
namespace {

// A field of a layout by its name, known when the program is built.
struct Pos {
  std::size_t inicio;  // from 0
  std::size_t largura;
  std::size_t indice;
};

constexpr Pos P(const LeiauteRegistro& leiaute, std::string_view nome) {
  for (std::size_t i = 0; i < leiaute.campos.size(); ++i) {
    if (leiaute.campos[i].nome == nome)
      return {leiaute.Inicio(i) - 1, leiaute.campos[i].largura, i};
  }
  throw std::logic_error("campo inexistente");
}

std::string_view F(std::string_view texto, Pos p) {
  return texto.substr(p.inicio, p.largura);
}

namespace r50 {
constexpr Pos kCnpj = P(kLeiaute50, "CNPJ/CPF");
constexpr Pos kData = P(kLeiaute50, "Data de emissão ou recebimento");
constexpr Pos kUf = P(kLeiaute50, "UF");
constexpr Pos kModelo = P(kLeiaute50, "Modelo");
constexpr Pos kSerie = P(kLeiaute50, "Série");
constexpr Pos kNumero = P(kLeiaute50, "Número");
constexpr Pos kCfop = P(kLeiaute50, "CFOP");
constexpr Pos kTotal = P(kLeiaute50, "Valor total");
constexpr Pos kBase = P(kLeiaute50, "Base de cálculo do ICMS");
}  // namespace r50

namespace r51 {
constexpr Pos kCnpj = P(kLeiaute51, "CNPJ/CPF");
constexpr Pos kData = P(kLeiaute51, "Data de emissão ou recebimento");
constexpr Pos kUf = P(kLeiaute51, "UF");
constexpr Pos kSerie = P(kLeiaute51, "Série");
constexpr Pos kNumero = P(kLeiaute51, "Número");
constexpr Pos kCfop = P(kLeiaute51, "CFOP");
}  // namespace r51

namespace r53 {
constexpr Pos kCnpj = P(kLeiaute53, "CNPJ/CPF");
constexpr Pos kData = P(kLeiaute53, "Data de emissão ou recebimento");
constexpr Pos kUf = P(kLeiaute53, "UF");
constexpr Pos kModelo = P(kLeiaute53, "Modelo");
constexpr Pos kSerie = P(kLeiaute53, "Série");
constexpr Pos kNumero = P(kLeiaute53, "Número");
constexpr Pos kCfop = P(kLeiaute53, "CFOP");
}  // namespace r53

namespace r54 {
constexpr Pos kCnpj = P(kLeiaute54, "CNPJ/CPF");
constexpr Pos kModelo = P(kLeiaute54, "Modelo");
constexpr Pos kSerie = P(kLeiaute54, "Série");
constexpr Pos kNumero = P(kLeiaute54, "Número");
constexpr Pos kCfop = P(kLeiaute54, "CFOP");
constexpr Pos kItem = P(kLeiaute54, "Número do item");
constexpr Pos kProduto = P(kLeiaute54, "Valor do produto");
constexpr Pos kDesconto = P(kLeiaute54, "Valor do desconto ou despesa acessória");
constexpr Pos kBase = P(kLeiaute54, "Base de cálculo do ICMS");
}  // namespace r54

namespace r60 {
constexpr Pos kData = P(kLeiaute60M, "Data de emissão");
constexpr Pos kSerie = P(kLeiaute60M, "Número de série do equipamento");
// The analytic records carry the day and the printer where the reduction does.
constexpr bool MesmasPosicoes(const LeiauteRegistro& leiaute) {
  const Pos data = P(leiaute, "Data de emissão");
  const Pos serie = P(leiaute, "Número de série do equipamento");
  return data.inicio == kData.inicio && serie.inicio == kSerie.inicio &&
         serie.largura == kSerie.largura;
}
static_assert(MesmasPosicoes(kLeiaute60A) && MesmasPosicoes(kLeiaute60D) &&
              MesmasPosicoes(kLeiaute60I));
static_assert(kData.largura + kSerie.largura == 28);
}  // namespace r60

constexpr std::size_t kUltimoItemComProduto = 990;

std::int64_t Numero(std::string_view algarismos) {
  std::int64_t n = 0;
  for (char c : algarismos)
    n = n * 10 + (c - '0');
  return n;
}

std::string_view SemBrancosADireita(std::string_view texto) {
  while (!texto.empty() && texto.back() == ' ')
    texto.remove_suffix(1);
  return texto;
}

template <std::size_t N>
void Copiar(char*& destino, std::string_view origem) {
  std::memcpy(destino, origem.data(), N);
  destino += N;
}

template <std::size_t N>
std::array<char, N> Array(std::string_view texto) {
  std::array<char, N> a{};
  std::memcpy(a.data(), texto.data(), std::min(N, texto.size()));
  return a;
}

std::string_view Vista(const auto& array) {
  return std::string_view(array.data(), array.size());
}

LocalDoAchado Local(std::int64_t linha, const LeiauteRegistro& leiaute, std::size_t indice,
                    std::string_view valor) {
  LocalDoAchado local;
  local.linha = linha;
  local.registro = leiaute.tipo;
  local.campo = leiaute.campos[indice].nome;
  local.inicio = leiaute.Inicio(indice);
  local.fim = leiaute.Fim(indice);
  local.valor = valor;
  return local;
}

std::string MaisLinhas(std::int64_t linhas, std::string_view o_que) {
  if (linhas <= 1) return {};
  return "; o mesmo em mais " + std::to_string(linhas - 1) + " " + std::string(o_que) +
         (linhas == 2 ? "" : "s");
}

}  // namespace

std::size_t RelacoesEntreRegistros::HashChave::operator()(const ChaveNota& chave) const {
  return std::hash<std::string_view>{}(Vista(chave));
}

RelacoesEntreRegistros::Nota* RelacoesEntreRegistros::Buscar(const ChaveNota& chave) {
  if (nota_recente_ != nullptr && chave == chave_recente_) return nota_recente_;
  const auto achada = notas_.find(chave);
  if (achada == notas_.end()) return nullptr;
  chave_recente_ = chave;
  nota_recente_ = &achada->second;
  return nota_recente_;
}

void RelacoesEntreRegistros::Registro50(std::int64_t linha, std::string_view texto, bool normal,
                                        bool valores) {
  ChaveNota chave;
  char* p = chave.data();
  Copiar<14>(p, F(texto, r50::kCnpj));
  Copiar<2>(p, F(texto, r50::kModelo));
  Copiar<3>(p, F(texto, r50::kSerie));
  Copiar<6>(p, F(texto, r50::kNumero));
  Nota* nota = Buscar(chave);
  if (nota == nullptr) {
    nota = &notas_[chave];
    chave_recente_ = chave;
    nota_recente_ = nota;
  }
  if (nota->primeira50 == 0) nota->primeira50 = linha;
  const LinhaDe50 esta{Array<4>(F(texto, r50::kCfop)), Array<8>(F(texto, r50::kData)),
                       Array<2>(F(texto, r50::kUf))};
  const bool repetida =
      std::any_of(nota->linhas50.begin(), nota->linhas50.end(), [&](const LinhaDe50& l) {
        return l.cfop == esta.cfop && l.data == esta.data && l.uf == esta.uf;
      });
  if (!repetida) nota->linhas50.push_back(esta);
  if (!normal) nota->cancelada = true;
  if (valores) {
    nota->total50 += Numero(F(texto, r50::kTotal));
    nota->base50 += Numero(F(texto, r50::kBase));
  } else {
    nota->somas = false;
  }
}

void RelacoesEntreRegistros::Faltou(std::int64_t linha, const PerfilLeiaute& perfil,
                                    std::string_view texto, std::string chave_pendente) {
  Pendente& pendente = pendentes_[std::move(chave_pendente)];
  if (pendente.linhas++ == 0) {
    pendente.leiaute = perfil.leiaute;
    pendente.linha = linha;
    const Pos numero = P(*perfil.leiaute, "Número");
    pendente.numero = std::string(F(texto, numero));
    pendente.origem = OrigemDaLinha(perfil, texto);
  }
}

void RelacoesEntreRegistros::Registro51(std::int64_t linha, std::string_view texto) {
  const std::string_view cfop = F(texto, r51::kCfop);
  const std::string_view data = F(texto, r51::kData);
  const std::string_view uf = F(texto, r51::kUf);
  // Record 51 has no model: it is an invoice model 01, or its electronic successor 55.
  for (std::string_view modelo : {"55", "01"}) {
    ChaveNota chave;
    char* p = chave.data();
    Copiar<14>(p, F(texto, r51::kCnpj));
    Copiar<2>(p, modelo);
    Copiar<3>(p, F(texto, r51::kSerie));
    Copiar<6>(p, F(texto, r51::kNumero));
    const Nota* nota = Buscar(chave);
    if (nota == nullptr) continue;
    for (const LinhaDe50& l : nota->linhas50) {
      if (Vista(l.cfop) == cfop && Vista(l.data) == data && Vista(l.uf) == uf) return;
    }
  }
  std::string chave = "51";
  chave.append(F(texto, r51::kCnpj))
      .append(F(texto, r51::kSerie))
      .append(F(texto, r51::kNumero))
      .append(cfop)
      .append(data)
      .append(uf);
  Faltou(linha, PerfilDe(kLeiaute51), texto, std::move(chave));
}

void RelacoesEntreRegistros::Registro53(std::int64_t linha, std::string_view texto) {
  ChaveNota chave;
  char* p = chave.data();
  Copiar<14>(p, F(texto, r53::kCnpj));
  Copiar<2>(p, F(texto, r53::kModelo));
  Copiar<3>(p, F(texto, r53::kSerie));
  Copiar<6>(p, F(texto, r53::kNumero));
  const std::string_view cfop = F(texto, r53::kCfop);
  const std::string_view data = F(texto, r53::kData);
  const std::string_view uf = F(texto, r53::kUf);
  if (const Nota* nota = Buscar(chave)) {
    for (const LinhaDe50& l : nota->linhas50) {
      if (Vista(l.cfop) == cfop && Vista(l.data) == data && Vista(l.uf) == uf) return;
    }
  }
  std::string pendente = "53";
  pendente.append(Vista(chave)).append(cfop).append(data).append(uf);
  Faltou(linha, PerfilDe(kLeiaute53), texto, std::move(pendente));
}

void RelacoesEntreRegistros::Registro54(std::int64_t linha, std::string_view texto, bool valores) {
  ChaveNota chave;
  char* p = chave.data();
  Copiar<14>(p, F(texto, r54::kCnpj));
  Copiar<2>(p, F(texto, r54::kModelo));
  Copiar<3>(p, F(texto, r54::kSerie));
  Copiar<6>(p, F(texto, r54::kNumero));
  Nota* nota = Buscar(chave);
  if (nota == nullptr) {
    // Its 50 may still come: the items are added up all the same.
    nota = &notas_[chave];
    chave_recente_ = chave;
    nota_recente_ = nota;
  }
  ++nota->itens54;
  if (valores) {
    if (static_cast<std::size_t>(Numero(F(texto, r54::kItem))) <= kUltimoItemComProduto) {
      nota->liquido54 += Numero(F(texto, r54::kProduto)) - Numero(F(texto, r54::kDesconto));
    }
    nota->base54 += Numero(F(texto, r54::kBase));
  } else {
    nota->somas = false;
  }
  const std::string_view cfop = F(texto, r54::kCfop);
  for (const LinhaDe50& l : nota->linhas50) {
    if (Vista(l.cfop) == cfop) return;
  }
  std::string pendente = "54";
  pendente.append(Vista(chave)).append(cfop);
  Faltou(linha, PerfilDe(kLeiaute54), texto, std::move(pendente));
}

void RelacoesEntreRegistros::UsoDeProduto(std::int64_t linha, const PerfilLeiaute& perfil,
                                          std::size_t campo, std::string_view texto,
                                          bool exige_75) {
  const CampoVerificado& c = perfil.campos[campo];
  const std::string_view codigo = SemBrancosADireita(texto.substr(c.inicio, c.largura));
  if (codigo.empty()) {
    if (exige_75 && coletor_.Contar(Regra::RelProdutoSem75)) {
      coletor_.Guardar(Regra::RelProdutoSem75, Local(linha, *perfil.leiaute, campo, codigo),
                       "código do produto em branco: todo item leva o código de um registro 75",
                       OrigemDaLinha(perfil, texto));
    }
    return;
  }
  auto achado = produtos_.find(codigo);
  if (achado == produtos_.end()) achado = produtos_.emplace(std::string(codigo), Produto{}).first;
  Produto& produto = achado->second;
  produto.usado = true;
  if (exige_75) {
    if (produto.exigencias++ == 0) {
      produto.linha_exigente = linha;
      produto.perfil_exigente = &perfil;
      produto.campo_exigente = campo;
    }
  }
}

void RelacoesEntreRegistros::Registro75(std::int64_t linha, std::string_view texto) {
  static constexpr Pos kCodigo = P(kLeiaute75, "Código do produto ou serviço");
  const std::string_view codigo = SemBrancosADireita(F(texto, kCodigo));
  if (codigo.empty()) return;
  auto achado = produtos_.find(codigo);
  if (achado == produtos_.end()) achado = produtos_.emplace(std::string(codigo), Produto{}).first;
  if (achado->second.linha75 == 0) achado->second.linha75 = linha;
}

void RelacoesEntreRegistros::Registro60M(std::int64_t linha, std::string_view texto) {
  ChaveReducao chave;
  char* p = chave.data();
  Copiar<8>(p, F(texto, r60::kData));
  Copiar<20>(p, F(texto, r60::kSerie));
  reducoes_.try_emplace(chave, Reducao{linha, false});
  reducao_atual_ = chave;
}

void RelacoesEntreRegistros::Analitico60(std::int64_t linha, const PerfilLeiaute& perfil,
                                         std::string_view texto) {
  ChaveReducao chave;
  char* p = chave.data();
  Copiar<8>(p, F(texto, r60::kData));
  Copiar<20>(p, F(texto, r60::kSerie));
  if (reducao_atual_ == chave) return;
  const auto reducao = reducoes_.find(chave);
  if (reducao == reducoes_.end()) {
    Pendente60& pendente = pendentes60_[chave];
    if (pendente.linhas++ == 0) {
      pendente.perfil = &perfil;
      pendente.linha = linha;
    }
    return;
  }
  if (reducao->second.fora_do_grupo) return;
  reducao->second.fora_do_grupo = true;
  if (coletor_.Contar(Regra::Rel60ForaDoGrupo)) {
    coletor_.Guardar(Regra::Rel60ForaDoGrupo,
                     Local(linha, *perfil.leiaute, r60::kSerie.indice, F(texto, r60::kSerie)),
                     "a redução Z (60M) deste dia e equipamento está na linha " +
                         std::to_string(reducao->second.linha) +
                         "; os seus 60A, 60D e 60I vão logo abaixo dela",
                     OrigemDaLinha(perfil, texto));
  }
}

void RelacoesEntreRegistros::Concluir() {
  ConcluirDocumentos();
  ConcluirProdutos();
  ConcluirReducoes();
  ConcluirSomas();
}

void RelacoesEntreRegistros::ConcluirDocumentos() {
  for (const auto& [chave, pendente] : pendentes_) {
    const std::string_view tipo = pendente.leiaute->tipo;
    const std::string_view resto = std::string_view(chave).substr(2);
    std::string motivo;
    Regra regra = tipo == "51"   ? Regra::Rel51Sem50
                  : tipo == "53" ? Regra::Rel53Sem50
                                 : Regra::Rel54Sem50;
    // The 50 lines of the invoice, and the fields this line must find in one of them.
    const Nota* nota = nullptr;
    std::string_view cfop;
    std::string_view data_uf;
    if (tipo == "51") {
      const std::string_view cnpj = resto.substr(0, 14);
      const std::string_view serie_numero = resto.substr(14, 9);
      cfop = resto.substr(23, 4);
      data_uf = resto.substr(27, 10);
      for (std::string_view modelo : {"55", "01", "06", "22"}) {
        ChaveNota k;
        char* p = k.data();
        Copiar<14>(p, cnpj);
        Copiar<2>(p, modelo);
        Copiar<9>(p, serie_numero);
        nota = Buscar(k);
        if (nota != nullptr && nota->primeira50 != 0) {
          if (modelo == "06" || modelo == "22") {
            regra = Regra::RelModelo;
            motivo = "a nota está no registro 50 como modelo " + std::string(modelo) +
                     ": conta de energia e de telecomunicações vão só no 50, sem 51";
          }
          break;
        }
        nota = nullptr;
      }
    } else {
      ChaveNota k;
      std::memcpy(k.data(), resto.data(), k.size());
      nota = Buscar(k);
      if (nota != nullptr && nota->primeira50 == 0) nota = nullptr;
      cfop = resto.substr(25, 4);
      if (tipo == "53") data_uf = resto.substr(29, 10);
    }
    if (motivo.empty() && nota != nullptr) {
      const auto confere = [&](const LinhaDe50& l) {
        return Vista(l.cfop) == cfop &&
               (data_uf.empty() ||
                (Vista(l.data) == data_uf.substr(0, 8) && Vista(l.uf) == data_uf.substr(8)));
      };
      // Found after all: the 50 came later in the file.
      if (std::any_of(nota->linhas50.begin(), nota->linhas50.end(), confere)) continue;
      const auto mesmo_cfop =
          std::find_if(nota->linhas50.begin(), nota->linhas50.end(),
                       [&](const LinhaDe50& l) { return Vista(l.cfop) == cfop; });
      if (mesmo_cfop != nota->linhas50.end()) {
        motivo = "o registro 50 desta nota com o CFOP " + std::string(cfop) + " tem data " +
                 FormatarData(Vista(mesmo_cfop->data)) + " e UF " +
                 std::string(Vista(mesmo_cfop->uf)) + ", e aqui a data é " +
                 FormatarData(data_uf.substr(0, 8)) + " e a UF " + std::string(data_uf.substr(8));
      } else {
        std::string cfops;
        for (const LinhaDe50& l : nota->linhas50) {
          if (cfops.find(Vista(l.cfop)) == std::string::npos)
            cfops += (cfops.empty() ? "" : ", ") + std::string(Vista(l.cfop));
        }
        motivo =
            "a nota está no registro 50 com o CFOP " + cfops + ", não com o " + std::string(cfop);
      }
    }
    if (motivo.empty()) {
      motivo = tipo == "51" ? "não há registro 50 de nota modelo 01 ou 55 com este CNPJ, série "
                              "e número"
                            : "não há registro 50 desta nota (mesmo CNPJ, modelo, série e número)";
    }
    motivo += MaisLinhas(pendente.linhas, "linha da nota");
    if (!coletor_.Contar(regra)) continue;
    const Pos numero = P(*pendente.leiaute, "Número");
    coletor_.Guardar(regra,
                     Local(pendente.linha, *pendente.leiaute, numero.indice, pendente.numero),
                     motivo, pendente.origem);
  }
}

void RelacoesEntreRegistros::ConcluirProdutos() {
  // Reported in the order of the lines, so that the first ones are kept when there are many.
  std::vector<std::tuple<std::int64_t, Regra, const std::string*, const Produto*>> achados;
  for (const auto& [codigo, produto] : produtos_) {
    if (produto.exigencias > 0 && produto.linha75 == 0) {
      achados.emplace_back(produto.linha_exigente, Regra::RelProdutoSem75, &codigo, &produto);
    } else if (produto.linha75 != 0 && !produto.usado) {
      achados.emplace_back(produto.linha75, Regra::Rel75SemUso, &codigo, &produto);
    }
  }
  std::sort(achados.begin(), achados.end(),
            [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  static constexpr Pos kCodigo75 = P(kLeiaute75, "Código do produto ou serviço");
  for (const auto& [linha, regra, codigo, produto] : achados) {
    if (!coletor_.Contar(regra)) continue;
    if (regra == Regra::RelProdutoSem75) {
      const PerfilLeiaute& perfil = *produto->perfil_exigente;
      coletor_.Guardar(
          regra, Local(linha, *perfil.leiaute, produto->campo_exigente, *codigo),
          "não há registro 75 deste produto" + MaisLinhas(produto->exigencias, "linha que o usa"),
          OrigemDoProduto(*codigo));
    } else {
      coletor_.Guardar(regra, Local(linha, kLeiaute75, kCodigo75.indice, *codigo),
                       "nenhum registro do arquivo usa este produto", OrigemDoProduto(*codigo));
    }
  }
}

void RelacoesEntreRegistros::ConcluirReducoes() {
  for (const auto& [chave, pendente] : pendentes60_) {
    const std::string_view serie = std::string_view(chave.data() + 8, 20);
    const std::string origem = "redução Z de " + FormatarData(std::string_view(chave.data(), 8)) +
                               " do ECF " + std::string(SemBrancosADireita(serie));
    const LocalDoAchado local =
        Local(pendente.linha, *pendente.perfil->leiaute, r60::kSerie.indice, serie);
    const auto reducao = reducoes_.find(chave);
    if (reducao != reducoes_.end()) {
      if (reducao->second.fora_do_grupo || !coletor_.Contar(Regra::Rel60ForaDoGrupo)) continue;
      coletor_.Guardar(Regra::Rel60ForaDoGrupo, local,
                       "a redução Z (60M) deste dia e equipamento vem depois, na linha " +
                           std::to_string(reducao->second.linha) +
                           "; os seus 60A, 60D e 60I vão logo abaixo dela",
                       origem);
      continue;
    }
    if (!coletor_.Contar(Regra::Rel60Sem60M)) continue;
    coletor_.Guardar(Regra::Rel60Sem60M, local,
                     "não há registro 60M (redução Z) deste dia e equipamento" +
                         MaisLinhas(pendente.linhas, "registro analítico"),
                     origem);
  }
}

void RelacoesEntreRegistros::ConcluirSomas() {
  struct Diferenca {
    std::int64_t linha;
    const ChaveNota* chave;
    const Nota* nota;
    bool base;
  };
  std::vector<Diferenca> diferencas;
  for (const auto& [chave, nota] : notas_) {
    if (nota.primeira50 == 0 || nota.itens54 == 0 || nota.cancelada || !nota.somas) continue;
    // Every item's amounts were rounded to the cent on their own.
    const std::int64_t tolerancia = nota.itens54;
    if (std::abs(nota.base50 - nota.base54) > tolerancia) {
      diferencas.push_back({nota.primeira50, &chave, &nota, true});
    } else if (nota.liquido54 - nota.total50 > tolerancia) {
      diferencas.push_back({nota.primeira50, &chave, &nota, false});
    }
  }
  std::sort(diferencas.begin(), diferencas.end(),
            [](const Diferenca& a, const Diferenca& b) { return a.linha < b.linha; });
  for (const Diferenca& d : diferencas) {
    if (!coletor_.Contar(Regra::Rel5054Valor)) continue;
    const std::string_view chave = Vista(*d.chave);
    const std::string_view cnpj = chave.substr(0, 14);
    std::string origem = "NF " + SemZerosAEsquerda(chave.substr(19, 6));
    if (const std::string parte = FormatarCnpjCpf(cnpj); !parte.empty()) origem += " de " + parte;
    LocalDoAchado local;
    local.linha = d.linha;
    local.registro = kLeiaute50.tipo;
    const Pos campo = d.base ? r50::kBase : r50::kTotal;
    local.campo = kLeiaute50.campos[campo.indice].nome;
    local.inicio = campo.inicio + 1;
    local.fim = campo.inicio + campo.largura;
    local.mostrar_valor = false;
    const std::string motivo =
        d.base ? "a base de cálculo do ICMS dos registros 50 da nota soma R$ " +
                     FormatarReais(d.nota->base50) + " e a dos seus itens 54 soma R$ " +
                     FormatarReais(d.nota->base54)
               : "o valor total dos registros 50 da nota (R$ " + FormatarReais(d.nota->total50) +
                     ") é menor que o dos produtos menos os descontos dos itens 54 (R$ " +
                     FormatarReais(d.nota->liquido54) + ")";
    coletor_.Guardar(Regra::Rel5054Valor, local, motivo, origem);
  }
}

}  // namespace sintegra
