#pragma once
// An urban FICC set, classic or MUC, written by the writer (CR LF records)
// in a temporary folder of its own, for the benchmarks of its reading, and the
// plain read of its files in 1 MB pieces they are measured beside.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/ficc/EscritorFICC.h"
#include "platform/Archivos.h"

struct ConjuntoFICCBanco {
    std::filesystem::path carpeta;
    OpcionesFICC op;
    std::uint64_t tamaño = 0;  // of the files read
    std::vector<EscritorFICC::Archivo> leidos;

    // `unidad(w, u)` writes the elements of unit u (its record is written
    // already); `leidos` are the files whose size counts.
    ConjuntoFICCBanco(const std::string& nombre, int unidades, const std::function<void(EscritorFICC&, int)>& unidad,
                      std::vector<EscritorFICC::Archivo> archivos, FormatoFICC formato = FormatoFICC::Clasico)
        : leidos(std::move(archivos)) {
        carpeta = std::filesystem::temp_directory_path() / (nombre + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta);
        op.RutaSalida = (carpeta / "conjunto").string();
        op.Formato = formato;
        op.Cabecera = {0, 16, 80, "VILLA", "BANCO", 1000, 30, "", 1, 1, 2024};
        if (formato == FormatoFICC::MUC) op.Cabecera = {28, 28, 900, "VILLA", "BANCO", 1000, 0, "25830", 1, 1, 2024};
        EscritorFICC w(op, {});
        w.AbrirArchivosFICC();
        for (int u = 0; u < unidades; ++u) {
            w.EscribirUnidadCaptura(Clave(u));
            unidad(w, u);
        }
        w.CerrarArchivosFICC();
        for (auto f : leidos) tamaño += std::filesystem::file_size(EscritorFICC::NombreArchivo(op, f));
    }
    ~ConjuntoFICCBanco() {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
    ConjuntoFICCBanco(const ConjuntoFICCBanco&) = delete;
    ConjuntoFICCBanco& operator=(const ConjuntoFICCBanco&) = delete;

    static std::string Clave(int u) { return "U" + std::to_string(1000 + u); }

    // Exports the writer's element under a FICC code.
    static void Exporta(EscritorFICC& w, std::int32_t codigo) {
        std::string m;
        w.CodigoFICC = codigo;
        w.ExportarElemento(m);
    }

    // Every byte of the files read, in 1 MB pieces.
    std::uint64_t LecturaPlana() const {
        std::vector<std::uint8_t> pieza(1 << 20);
        std::uint64_t suma = 0;
        for (auto f : leidos) {
            std::unique_ptr<LecturaArchivo> l = archivos().AbreLectura(EscritorFICC::NombreArchivo(op, f));
            while (l->Restante() > 0) {
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(pieza.size(), l->Restante()));
                l->Lee(pieza.data(), n);
                suma += pieza[n - 1];
            }
        }
        return suma;
    }
};
