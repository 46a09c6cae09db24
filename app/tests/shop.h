// The shop of the fixtures as the programs reach it: a real Firebird database made from the ERP
// schema and loja.sql, a dbxconnections.ini of its own, and a folder for the files.
#ifndef KORVAN_APP_TESTS_SHOP_H_
#define KORVAN_APP_TESTS_SHOP_H_

#include <filesystem>
#include <string>
#include <vector>

#include "extraction/tests/test_database.h"

namespace app::fixture {

class Loja {
 public:
  // `ajustes`: statements run after the fixture, to give a test the case it needs.
  explicit Loja(const std::string& ajustes = "") {
    banco_.Executar(sintegra::teste::Fixture("loja.sql"));
    if (!ajustes.empty()) banco_.Executar(ajustes);
    banco_.Desconectar();
    ini_ = pasta_.Arquivo("dbxconnections.ini");
    sintegra::teste::GravarArquivo(ini_, "[KORVANEMPRESARIAL]\nDatabase=" + banco_.Caminho() +
                                             "\nUser_Name=SYSDBA\nPassword=segredo-da-loja\n"
                                             "ServerCharSet=WIN1252\n");
  }
  const std::string& Ini() const { return ini_; }
  std::filesystem::path Saida() const { return pasta_.Caminho(); }
  std::string Arquivo(const std::string& nome) const { return pasta_.Arquivo(nome); }
  std::vector<std::string> Conteudo() const { return pasta_.Conteudo(); }

 private:
  sintegra::teste::BancoTeste banco_;
  sintegra::teste::PastaTemporaria pasta_;
  std::string ini_;
};

}  // namespace app::fixture

#endif  // KORVAN_APP_TESTS_SHOP_H_
