#pragma once
// A new, empty graphic document in a temporary folder of its own, for the
// benchmarks that fill one; the folder goes when the object does.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "platform/Sistema.h"

class DocumentoBanco {
public:
    explicit DocumentoBanco(const std::string& prefijo, double escala = 1000) {
        DatINI d;
        d.ArchivoGrafico = Ruta(prefijo);
        d.Firma = dat.TextoTitulo();
        d.EscalaRefArchivo = escala;
        dat.Inicio(d, &geo_, "");
    }
    // A new file with the header the program gives the files it creates
    // (the runs that check a file's identity take only those).
    struct DelPrograma {};
    DocumentoBanco(const std::string& prefijo, DelPrograma) {
        DatINI d = DatosNuevoArchivo(Ruta(prefijo), dat.TextoTitulo(), false, 0);
        d.EscalaRefArchivo = 1000;
        dat.Inicio(d, &geo_, "");
    }
    ~DocumentoBanco() {
        dat.DesbloqueaArchivo();
        std::error_code ec;
        std::filesystem::remove_all(carpeta_, ec);
    }
    DocumentoBanco(const DocumentoBanco&) = delete;
    DocumentoBanco& operator=(const DocumentoBanco&) = delete;

protected:
    // A code shown on the screen, of that type, style and area level.
    void Codigo(const std::string& nombre, std::int16_t tipo, std::int16_t estilo, std::int16_t nivel) {
        RegCodigo r;
        r.Nombre = nombre;
        r.Tipo = tipo;
        r.Estilo = estilo;
        r.Nivel = nivel;
        r.Banderas = 0x1000;
        dat.AñadeCodigo(r);
    }

private:
    std::string Ruta(const std::string& prefijo) {
        carpeta_ = std::filesystem::temp_directory_path() /
                   (prefijo + std::to_string(static_cast<long long>(sistema().Aleatorio01() * 1e9)));
        std::filesystem::create_directories(carpeta_);
        return (carpeta_ / "grande.slv").string();
    }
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
