#pragma once
// A new, empty graphic document in a temporary folder of its own, for the
// benchmarks that fill one; the folder goes when the object does.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "platform/Sistema.h"

class DocumentoBanco {
public:
    explicit DocumentoBanco(const std::string& prefijo, double escala = 1000) {
        carpeta_ = std::filesystem::temp_directory_path() /
                   (prefijo + std::to_string(static_cast<long long>(sistema().Aleatorio01() * 1e9)));
        std::filesystem::create_directories(carpeta_);
        DatINI d;
        d.ArchivoGrafico = (carpeta_ / "grande.slv").string();
        d.Firma = dat.TextoTitulo();
        d.EscalaRefArchivo = escala;
        dat.Inicio(d, &geo_, "");
    }
    ~DocumentoBanco() {
        dat.DesbloqueaArchivo();
        std::error_code ec;
        std::filesystem::remove_all(carpeta_, ec);
    }
    DocumentoBanco(const DocumentoBanco&) = delete;
    DocumentoBanco& operator=(const DocumentoBanco&) = delete;

private:
    std::filesystem::path carpeta_;
    clMath geo_;

public:
    clDat dat;
};

// One document of type T per size, built on the first run that asks for it
// and kept for the others.
template <class T>
T& DocumentoHecho(int n) {
    static std::map<int, std::unique_ptr<T>> hechos;
    auto& d = hechos[n];
    if (!d) d = std::make_unique<T>(n);
    return *d;
}
