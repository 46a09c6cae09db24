/*
 * Creates the test databases and reads their rows back as text. BancoTeste makes ERP.FDB in its
 * own temporary folder and keeps one attachment to it. Executar runs fixture scripts in one
 * committed transaction, and Parametros gives the settings the code under test uses to open the
 * same file. Linhas runs queries read-only, and Ordenadas and Diferenca compare the results
 * without regard to row order.
 */
#include "extraction/tests/test_database.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "erp/generator.h"
#include "extraction/firebird/script.h"
#include "extraction/firebird/statement.h"

namespace sintegra::teste {

std::string Fixture(const std::string& nome) {
  return LerArquivo(std::string(KORVAN_FIXTURES) + "/" + nome);
}

BancoTeste::BancoTeste(const std::string& charset, bool esquema)
    : caminho_(pasta_.Arquivo("ERP.FDB")) {
  fb::ParametrosConexao p = Parametros();
  // The file is created with `charset` as its default, but this attachment uses Parametros'
  // default attachment charset, UTF8.
  conexao_.emplace(fb::Conexao::Criar(p, charset, false));
  if (esquema) erp::CriarEsquema(*conexao_);
}

fb::ParametrosConexao BancoTeste::Parametros(const std::string& charsetConexao) const {
  fb::ParametrosConexao p;
  p.banco = caminho_;
  p.usuario = "SYSDBA";
  p.charset = charsetConexao;
  return p;
}

void BancoTeste::Executar(std::string_view script) {
  fb::Transacao t = conexao_->IniciarTransacao(fb::ModoTransacao::LeituraEscrita);
  for (const std::string& comando : fb::SepararComandos(script))
    t.Executar(comando);
  t.Confirmar();
}

fb::ParametrosConexao BancoTeste::Copiar(const std::string& destino,
                                         std::string_view ajustes) const {
  // copy_file without options throws if destino already exists, so each copy needs a fresh name.
  std::filesystem::copy_file(caminho_, destino);
  fb::ParametrosConexao p = Parametros();
  p.banco = destino;
  fb::Conexao copia = fb::Conexao::Abrir(p);
  fb::Transacao t = copia.IniciarTransacao(fb::ModoTransacao::LeituraEscrita);
  for (const std::string& comando : fb::SepararComandos(ajustes))
    t.Executar(comando);
  t.Confirmar();
  return p;
}

std::vector<Linha> Linhas(fb::Conexao& conexao, const std::string& sql,
                          const std::vector<ValorParametro>& valores) {
  fb::Transacao t = conexao.IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
  std::vector<Linha> linhas;
  {
    fb::Comando comando(t, sql);
    VincularParametros(comando, valores);
    fb::Cursor cursor = comando.Abrir();
    while (cursor.Proxima()) {
      Linha linha;
      for (std::size_t c = 0; c < cursor.QuantidadeColunas(); ++c) {
        // NULL becomes the text <NULL>, so it never compares equal to an empty column.
        linha.push_back(cursor.Nulo(c) ? "<NULL>" : cursor.Texto(c));
      }
      linhas.push_back(std::move(linha));
    }
  }
  t.Confirmar();
  return linhas;
}

std::vector<Linha> Linhas(fb::Conexao& conexao, const Consulta& consulta, const Geracao& geracao,
                          std::optional<std::chrono::year_month_day> dia,
                          const std::optional<std::string>& numero) {
  return Linhas(conexao, consulta.Sql, ValoresDosMarcadores(consulta, geracao, dia, numero));
}

std::vector<Linha> Ordenadas(std::vector<Linha> linhas) {
  std::sort(linhas.begin(), linhas.end());
  return linhas;
}

std::vector<Linha> Diferenca(std::vector<Linha> a, std::vector<Linha> b) {
  a = Ordenadas(std::move(a));
  b = Ordenadas(std::move(b));
  std::vector<Linha> resto;
  // set_difference on sorted ranges removes one match per row of b: if a has x twice and b has it
  // once, one x is left.
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(resto));
  return resto;
}

DataHora Dia(int dia, int mes, int ano) {
  // The arguments go from day, month, year to DeData's year, month, day: Dia(10, 4, 2024) gives 10
  // April 2024.
  return DataHora::DeData(ano, static_cast<unsigned>(mes), static_cast<unsigned>(dia));
}

Geracao Periodo(DataHora inicio, DataHora fim, std::optional<DataHora> inventario) {
  Geracao geracao;
  geracao.DataInicial = inicio;
  geracao.DataFinal = fim;
  geracao.DataInventario = inventario;
  geracao.Grupos = {};
  return geracao;
}

}  // namespace sintegra::teste
