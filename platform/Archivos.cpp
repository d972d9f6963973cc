#include "platform/Archivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

bool LeeArchivoCompleto(const std::string& ruta, std::vector<std::uint8_t>& datos) {
    datos.clear();
    std::error_code ec;
    if (ruta.empty() || !std::filesystem::is_regular_file(ruta, ec)) return false;
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return false;
    f.seekg(0, std::ios::end);
    const std::streamoff n = f.tellg();
    if (n < 0) return false;
    f.seekg(0, std::ios::beg);
    datos.resize(static_cast<std::size_t>(n));
    if (n > 0 && !f.read(reinterpret_cast<char*>(datos.data()), n)) {
        datos.clear();
        return false;
    }
    return true;
}

bool LeeArchivoTexto(const std::string& ruta, std::string& texto) {
    std::vector<std::uint8_t> d;
    if (!LeeArchivoCompleto(ruta, d)) {
        texto.clear();
        return false;
    }
    texto.assign(d.begin(), d.end());
    return true;
}

bool EscribeArchivoSeguro(const std::string& ruta, const std::uint8_t* datos, std::size_t n) {
    namespace fs = std::filesystem;
    if (ruta.empty()) return false;
    const fs::path destino(ruta);
    fs::path carpeta = destino.parent_path();
    if (carpeta.empty()) carpeta = ".";
    std::string plantilla = (carpeta / ("." + destino.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) return false;
    bool ok = true;
    std::size_t hecho = 0;
    while (ok && hecho < n) {
        const ssize_t w = ::write(fd, datos + hecho, n - hecho);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
        } else {
            hecho += static_cast<std::size_t>(w);
        }
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    struct stat st {};
    mode_t modo = 0644;
    if (::stat(ruta.c_str(), &st) == 0) modo = st.st_mode & 07777;
    if (ok && ::fchmod(fd, modo) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(plantilla.c_str(), ruta.c_str()) != 0) ok = false;
    if (!ok) ::unlink(plantilla.c_str());
    return ok;
}
