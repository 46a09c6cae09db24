// A private folder for one test, removed with everything in it when the test ends.
#ifndef KORVAN_WRITER_TESTS_TEMP_DIR_H_
#define KORVAN_WRITER_TESTS_TEMP_DIR_H_

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace sintegra::teste {

class PastaTemporaria {
 public:
  PastaTemporaria() {
    std::random_device origem;
    caminho_ = std::filesystem::temp_directory_path() /
               ("korvan-teste-" + std::to_string(origem()) + std::to_string(origem()));
    std::filesystem::create_directories(caminho_);
  }
  ~PastaTemporaria() {
    std::error_code ec;
    std::filesystem::permissions(caminho_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(caminho_, ec);
  }
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;

  const std::filesystem::path& Caminho() const { return caminho_; }
  std::string Arquivo(const std::string& nome) const { return (caminho_ / nome).string(); }

  // Names of the entries of the folder, for checking that nothing was left behind.
  std::vector<std::string> Conteudo() const {
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(caminho_)) {
      nomes.push_back(e.path().filename().string());
    }
    return nomes;
  }

 private:
  std::filesystem::path caminho_;
};

inline std::string LerArquivo(const std::string& caminho) {
  std::ifstream entrada(caminho, std::ios::binary);
  std::ostringstream conteudo;
  conteudo << entrada.rdbuf();
  return conteudo.str();
}

inline void GravarArquivo(const std::string& caminho, const std::string& conteudo) {
  std::ofstream saida(caminho, std::ios::binary);
  saida << conteudo;
}

// The lines of a file ended by CR LF, without their line ends.
inline std::vector<std::string> LinhasCrLf(const std::string& conteudo) {
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (inicio < conteudo.size()) {
    const std::size_t fim = conteudo.find("\r\n", inicio);
    if (fim == std::string::npos) {
      linhas.push_back(conteudo.substr(inicio));
      break;
    }
    linhas.push_back(conteudo.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  return linhas;
}

}  // namespace sintegra::teste

#endif  // KORVAN_WRITER_TESTS_TEMP_DIR_H_
