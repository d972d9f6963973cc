#include "core/documento/EscritorSLV.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <type_traits>

#include "core/base/Binario.h"
#include "core/base/BloqueoUso.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat_interno.h"
#include "core/documento/cldGElto.h"
#include "platform/Archivos.h"

namespace {

constexpr std::size_t NumSecciones = std::size(SeccionesSLV);

// Records encoded field by field at a time before they are written.
constexpr std::size_t RegistrosPorTramo = 1024;

void EscribeTablaTextos(EscritorBinario& e, const TablaDoc<std::string>& t, std::int32_t seccion) {
    for (const auto& s : t.Datos) {
        const std::string b = Utf8AAnsi(s);
        // Texts are refused where they enter the document; one that got in
        // some other way fails the save rather than being cut.
        if (b.size() > LongitudMaximaTexto) CompruebaLongitudTexto(s, "texto de la sección " + std::to_string(seccion));
        e.I16(static_cast<std::int16_t>(b.size()));
        e.Bytes(b);
    }
}

// A table of fixed records to the file: a table whose memory is its file
// form as it is, the others encoded a run of records at a time.
template <class T>
bool EscribeTabla(EscrituraArchivo& f, const TablaDoc<T>& t, EscritorBinario& tramo) {
    if constexpr (FormaDeArchivo<T>) {
        return f.Escribe(t.Datos.data(), t.Datos.size() * sizeof(T));
    } else {
        for (std::size_t i = 0; i < t.Datos.size(); i += RegistrosPorTramo) {
            tramo.Datos().clear();
            EscribeRegistros(tramo, t.Datos.data() + i, std::min(RegistrosPorTramo, t.Datos.size() - i));
            if (!f.Escribe(tramo.Datos())) return false;
        }
        return true;
    }
}

}  // namespace

EntradaDirectorio EntradaDirectorioSLV(const DescripcionSeccion& s, std::uint64_t entradas, std::int32_t ultimo,
                                       std::int32_t capacidad) {
    return EntradaDirectorio{s.tipo,       ultimo, capacidad, 0, clDatInterno::CampoDirectorio(entradas) - 1,
                             s.tamRegistro, clDatInterno::TamañoSeccion(entradas, s.tamRegistro), 0};
}

EscritorSLV::EscritorSLV(std::string ruta, BloqueoUso* bloqueo) : ruta_(std::move(ruta)), bloqueo_(bloqueo) {}

bool EscritorSLV::Escribe(const TablasSLV& t) const {
    CabeceraGraf& c = t.Cabecera;
    c.Version = 3;
    c.SubVersion = 1;

    // The directory: one entry per section. Sizes in 64 bits: a table the
    // file cannot hold fails the save.
    TablaDoc<EntradaDirectorio>& dir = t.Directorio;
    dir.Vacia();
    for (const DescripcionSeccion& s : SeccionesSLV)
        ConTablaSLV(t, s.tipo, [&](const auto& tabla) {
            const EntradaDirectorio e = EntradaDirectorioSLV(s, tabla.Datos.size(), tabla.Ultimo, tabla.Capacidad);
            dir.Datos[static_cast<std::size_t>(dir.TomaEntrada())] = e;
        });
    dir.Datos[static_cast<std::size_t>(dir.Ultimo)].Reservado = 0;
    c.DirUltimo = dir.Ultimo;
    c.DirCapacidad = dir.Capacidad;
    c.DirInferior = 0;
    c.DirSuperior = static_cast<std::int32_t>(dir.Datos.size()) - 1;
    c.DirTamEntrada = 32;
    if (c.EstiloInicial == 0) c.EstiloInicial = 11;

    // The text sections are encoded first: the directory carries their sizes.
    std::array<EscritorBinario, NumSecciones> textos;
    for (std::size_t k = 0; k < NumSecciones; ++k)
        ConTablaSLV(t, SeccionesSLV[k].tipo, [&]<class T>(const TablaDoc<T>& tabla) {
            if constexpr (std::is_same_v<T, std::string>) {
                EscribeTablaTextos(textos[k], tabla, SeccionesSLV[k].tipo);
                dir.Datos[k].TamSeccion = clDatInterno::CampoDirectorio(textos[k].Tamaño());
            }
        });

    EscritorBinario tramo;
    EscribeRegistro(tramo, c);
    EscribeRegistros(tramo, dir.Datos.data(), dir.Datos.size());
    const std::unique_ptr<EscrituraArchivo> f = archivos().AbreEscritura(ruta_);
    if (!f) return false;
    auto falla = [&] {
        LanzaFalloGuardado(*f, ruta_);
        return false;
    };
    if (bloqueo_) bloqueo_->Lleva(*f);
    if (!f->Escribe(tramo.Datos())) return falla();
    for (std::size_t k = 0; k < NumSecciones; ++k) {
        bool escrito = true;
        ConTablaSLV(t, SeccionesSLV[k].tipo, [&]<class T>(const TablaDoc<T>& tabla) {
            if constexpr (std::is_same_v<T, std::string>)
                escrito = f->Escribe(textos[k].Datos());
            else
                escrito = EscribeTabla(*f, tabla, tramo);
        });
        if (!escrito) return falla();
    }
    if (!f->Confirma()) return falla();
    if (bloqueo_) bloqueo_->Llevado(ruta_);
    return true;
}
