/*
 * Finds the folder of the running executable: on Windows from the module's own file name,
 * elsewhere from the link /proc/self/exe, else the current working folder.
 */
#include <filesystem>
#include <system_error>

#include "app/session.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace app {

std::filesystem::path PastaDoExecutavel() {
#ifdef _WIN32
  wchar_t caminho[32768];
  const DWORD n = GetModuleFileNameW(nullptr, caminho, 32768);
  return std::filesystem::path(std::wstring(caminho, n)).parent_path();
#else
  std::error_code ec;
  const auto executavel = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return executavel.parent_path();
#endif
}

}  // namespace app
