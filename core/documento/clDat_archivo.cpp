// Reader and writer of the graphic file (".slv"): a 2048-byte header, a
// directory of 32-byte entries and one section per table, each section the
// whole array of its table. The reader goes through the file section by
// section and checks every count, bound, size and text length against the
// bytes that remain before it allocates anything. The writer encodes the
// header, the directory and the field-by-field tables in memory and hands
// them, with the tables whose memory is their file form as they are, to the
// safe replacement of the old file (temporary file, flush, rename).
#include <algorithm>
#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"

namespace {

// Table of a section: its type, the record size in the file and, for
// checking, the least number of entries the document needs in it.
struct DescripcionSeccion {
    std::int32_t tipo;
    std::int32_t tamRegistro;
    std::int32_t entradasMinimas;
};

// The sections in the order the writer stores them.
constexpr DescripcionSeccion Secciones[] = {
    {SeccionCodigos, 96, 1},        {SeccionCodigosUsados, 22, 1},      {SeccionElementos, 80, 1},
    {SeccionPuntos2D, 8, 1},        {SeccionPuntos3D, 12, 1},           {SeccionNumeros, 8, 128},
    {SeccionRotulos, 2, 32},        {SeccionNombres, 2, 1},             {SeccionAtributos, 2, 1},
    {SeccionSuperCodigos, 2, 1},    {SeccionNivelesSuperficie, 96, 1},  {SeccionListaSuperficies, 4, 1},
    {SeccionErroresSuperficie, 20, 1},
};

const DescripcionSeccion* BuscaSeccion(std::int32_t tipo) {
    for (const auto& s : Secciones)
        if (s.tipo == tipo) return &s;
    return nullptr;
}

// A damaged file: error base + 51504 naming the file and what is wrong.
[[noreturn]] void ArchivoDañado(const std::string& archivo, const std::string& motivo) {
    LanzaError(51504, archivo + " está dañado: " + motivo);
}

// Checks a table's counters from a directory entry (Ultimo <= Capacidad <=
// Superior - 1) and that its entries fit in the bytes that remain.
void CompruebaEntrada(const std::string& archivo, const EntradaDirectorio& e, const DescripcionSeccion& d,
                      std::uint64_t restante) {
    const std::string seccion = "sección " + std::to_string(e.TipoSeccion);
    if (e.TamRegistro != d.tamRegistro)
        ArchivoDañado(archivo, seccion + " con registros de " + std::to_string(e.TamRegistro) + " bytes");
    if (e.Superior < d.entradasMinimas - 1)
        ArchivoDañado(archivo, seccion + " con menos entradas de las necesarias");
    if (e.Ultimo < -1 || e.Ultimo > e.Capacidad || static_cast<std::int64_t>(e.Capacidad) > static_cast<std::int64_t>(e.Superior) - 1)
        ArchivoDañado(archivo, seccion + " con contadores incoherentes");
    const std::uint64_t necesarios = (static_cast<std::uint64_t>(e.Superior) + 1) * static_cast<std::uint64_t>(d.tamRegistro);
    if (necesarios > restante) ArchivoDañado(archivo, seccion + " más larga que el archivo");
}

// The file read forward, piece by piece: each piece is checked against the
// bytes that remain of the file before room is made for it. A piece past the
// end throws ErrorLectura; a read that fails within the file is an error of
// its own.
class FuenteArchivo {
public:
    FuenteArchivo(LecturaArchivo& f, const std::string& archivo) : f_(f), archivo_(archivo) {}
    std::uint64_t Restante() const { return f_.Restante(); }
    std::uint64_t Posicion() const { return f_.Posicion(); }
    void Lee(void* destino, std::size_t n) {
        if (n > f_.Restante()) throw ErrorLectura("fin de datos inesperado");
        if (!f_.Lee(destino, n)) LanzaError(51504, archivo_ + " no se puede leer");
    }
    // The next n bytes in a buffer of their own, for the records read field by field.
    std::vector<std::uint8_t> Bloque(std::uint64_t n) {
        if (n > f_.Restante()) throw ErrorLectura("fin de datos inesperado");
        std::vector<std::uint8_t> b(static_cast<std::size_t>(n));
        Lee(b.data(), b.size());
        return b;
    }
    void Salta(std::uint64_t n) {
        if (!f_.Salta(n)) throw ErrorLectura("fin de datos inesperado");
    }
    void Posiciona(std::uint64_t posicion) {
        if (!f_.Posiciona(posicion)) throw ErrorLectura("posición fuera del archivo");
    }

private:
    LecturaArchivo& f_;
    const std::string& archivo_;
};

// Bytes of a table read at a time.
constexpr std::size_t BytesPorTramo = 64 * 1024;

// A table of fixed records, all its array (Superior + 1 entries of the
// entry's record size, already checked against the file). Records whose
// memory is their file form come in runs through a small buffer that stays
// in the cache and are copied to the table as they are, so that each entry
// is written once (never zero-filled first).
template <class T>
void LeeTabla(FuenteArchivo& f, const EntradaDirectorio& e, TablaDoc<T>& t) {
    const std::size_t n = static_cast<std::size_t>(e.Superior) + 1;
    std::vector<T> datos;
    if constexpr (FormaDeArchivo<T>) {
        datos.reserve(n);
        std::vector<T> tramo(std::min<std::size_t>(n, BytesPorTramo / sizeof(T)));
        while (datos.size() < n) {
            const std::size_t k = std::min(tramo.size(), n - datos.size());
            f.Lee(tramo.data(), k * sizeof(T));
            datos.insert(datos.end(), tramo.begin(), tramo.begin() + static_cast<std::ptrdiff_t>(k));
        }
    } else {
        const std::vector<std::uint8_t> bytes = f.Bloque(static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(e.TamRegistro));
        LectorBinario l(bytes);
        // Each record is decoded straight into its place, not written twice.
        datos.reserve(n);
        for (std::size_t i = 0; i < n; ++i) LeeRegistro(l, datos.emplace_back());
    }
    t.Datos = std::move(datos);
    t.Ultimo = e.Ultimo;
    t.Capacidad = e.Capacidad;
}

// A text section: each text is a 16-bit length and its bytes, all within the
// section's size as the directory gives it. The next section begins where
// the last text ends.
void LeeTablaTextos(FuenteArchivo& f, const std::string& archivo, const EntradaDirectorio& e,
                    TablaDoc<std::string>& t) {
    const std::string seccion = "sección " + std::to_string(e.TipoSeccion);
    if (e.TamSeccion < 0) ArchivoDañado(archivo, seccion + " con tamaño negativo");
    if (static_cast<std::uint64_t>(e.TamSeccion) > f.Restante()) ArchivoDañado(archivo, seccion + " más larga que el archivo");
    const std::uint64_t inicio = f.Posicion();
    const std::vector<std::uint8_t> bytes = f.Bloque(static_cast<std::uint64_t>(e.TamSeccion));
    LectorBinario l(bytes);
    std::vector<std::string> datos(static_cast<std::size_t>(e.Superior) + 1);
    for (std::size_t i = 0; i < datos.size(); ++i) {
        if (l.Restante() < 2)
            ArchivoDañado(archivo, seccion + ": el texto " + std::to_string(i) + " queda fuera de la sección");
        const std::int16_t n = l.I16();
        if (n < 0) ArchivoDañado(archivo, "texto de longitud negativa en la " + seccion);
        if (static_cast<std::size_t>(n) > l.Restante())
            ArchivoDañado(archivo, seccion + ": el texto " + std::to_string(i) + " es más largo que la sección");
        datos[i] = AnsiAUtf8(l.Vista(static_cast<std::size_t>(n)));
    }
    if (l.Restante() > 0) f.Posiciona(inicio + l.Posicion());
    t.Datos = std::move(datos);
    t.Ultimo = e.Ultimo;
    t.Capacidad = e.Capacidad;
}

template <class T>
void EscribeTabla(EscritorBinario& e, const TablaDoc<T>& t) {
    EscribeRegistros(e, t.Datos.data(), t.Datos.size());
}

// A file put together from pieces: what is written field by field goes to
// buffers of its own, one for each run of such pieces; a table whose memory
// is its file form is taken where it is, without a copy.
class ArchivoEnPiezas {
public:
    // The writer of the piece at the end.
    EscritorBinario& Escritor() {
        if (piezas_.empty() || !piezas_.back().escritor) {
            escritores_.emplace_back();
            piezas_.push_back({&escritores_.back(), {}});
        }
        return *piezas_.back().escritor;
    }
    template <class T>
    void Tabla(const TablaDoc<T>& t) {
        if constexpr (FormaDeArchivo<T>) {
            piezas_.push_back({nullptr, {reinterpret_cast<const std::uint8_t*>(t.Datos.data()), t.Datos.size() * sizeof(T)}});
        } else {
            EscribeTabla(Escritor(), t);
        }
    }
    // The pieces in order; valid while the tables and this object are unchanged.
    PartesArchivo Partes() {
        PartesArchivo partes;
        for (const Pieza& p : piezas_) {
            if (!p.escritor) {
                partes.push_back(p.tabla);
            } else {
                const std::vector<std::uint8_t>& d = p.escritor->Datos();
                partes.emplace_back(d.data(), d.size());
            }
        }
        return partes;
    }

private:
    struct Pieza {
        EscritorBinario* escritor;
        std::span<const std::uint8_t> tabla;
    };
    std::deque<EscritorBinario> escritores_;
    std::vector<Pieza> piezas_;
};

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

}  // namespace

void clDat::AjustaCabeceraAntigua(CabeceraGraf& c) {
    c.NumArchivoRef = NingunoLargo;
    c.ArchivoGrafRef.clear();
    c.PasoProximidad = 0;
    c.PasoCuadricula = 0;
    c.FactorEscala = 1.0;
    c.Texto14A.clear();
    c.Texto14B.clear();
    c.IdCarpetaCroquis.clear();
    c.TipoCarpetaCroquis = NingunoCorto;
    c.MunicipioCroquis = 0;
    c.DelegacionCroquis = 0;
    c.Reservado1894.fill(0);
    c.CarpetaFotos.clear();
}

bool clDat::LeerArchivo() {
    if (inicializado_) return false;
    InvalidaIndices();
    return ConProcedimiento("clDat.LeerArchivo", [&] {
        const std::string& archivo = nombreArchivo_;
        const EstadoEntrada estado = archivos().Estado(archivo);
        if (!estado.Existe()) LanzaError(51503, archivo + " No Existe");
        if (!estado.EsArchivo()) LanzaError(51504, archivo + " No es " + SubcadenaCaracteres(textoTitulo_, 0, 8));
        if (sistema().EsSoloLectura(archivo)) soloConsulta_ = true;

        VaciaTablasArchivo();

        const std::unique_ptr<LecturaArchivo> lectura = archivos().AbreLectura(archivo);
        if (!lectura) LanzaError(51504, archivo + " no se puede leer");
        FuenteArchivo f(*lectura, archivo);
        try {
            CabeceraGraf c;
            {
                const std::vector<std::uint8_t> bytes = f.Bloque(CabeceraGraf::Tamaño);
                LectorBinario l(bytes);
                LeeRegistro(l, c);
            }
            if (!clDatInterno::FirmaCoincide(c.Firma, textoTitulo_))
                LanzaError(51504, archivo + " No es " + SubcadenaCaracteres(textoTitulo_, 0, 8));
            if (c.EstiloInicial == 0) AjustaCabeceraAntigua(c);
            Cabecera = c;

            // Directory.
            if (c.DirSuperior < 0 || c.DirUltimo < -1 || c.DirUltimo > c.DirSuperior ||
                c.DirCapacidad < c.DirUltimo || static_cast<std::int64_t>(c.DirCapacidad) > static_cast<std::int64_t>(c.DirSuperior) - 1)
                ArchivoDañado(archivo, "directorio con contadores incoherentes");
            if ((static_cast<std::uint64_t>(c.DirSuperior) + 1) * EntradaDirectorio::Tamaño > f.Restante())
                ArchivoDañado(archivo, "directorio más largo que el archivo");
            LeeTabla(f, EntradaDirectorio{0, c.DirUltimo, c.DirCapacidad, 0, c.DirSuperior, 32, 0, 0}, Directorio);

            // Sections, in directory order.
            for (std::int32_t i = 0; i <= c.DirUltimo; ++i) {
                const EntradaDirectorio e = Directorio.Datos[static_cast<std::size_t>(i)];
                const DescripcionSeccion* d = BuscaSeccion(e.TipoSeccion);
                if (!d) {
                    const std::string seccion = "sección " + std::to_string(e.TipoSeccion);
                    if (e.TamSeccion < 0) ArchivoDañado(archivo, seccion + " con tamaño negativo");
                    if (static_cast<std::uint64_t>(e.TamSeccion) > f.Restante())
                        ArchivoDañado(archivo, seccion + " más larga que el archivo");
                    f.Salta(static_cast<std::uint64_t>(e.TamSeccion));
                    continue;
                }
                CompruebaEntrada(archivo, e, *d, f.Restante());
                switch (e.TipoSeccion) {
                case SeccionCodigos: LeeTabla(f, e, Codigos); break;
                case SeccionCodigosUsados: LeeTabla(f, e, CodigosUsados); break;
                case SeccionElementos: LeeTabla(f, e, Elementos); break;
                case SeccionPuntos2D: LeeTabla(f, e, Puntos2D); break;
                case SeccionPuntos3D: LeeTabla(f, e, Puntos3D); break;
                case SeccionNumeros: LeeTabla(f, e, Numeros); break;
                case SeccionRotulos: LeeTablaTextos(f, archivo, e, TextosRotulos); break;
                case SeccionNombres: LeeTablaTextos(f, archivo, e, TextosNombres); break;
                case SeccionAtributos: LeeTablaTextos(f, archivo, e, TextosAtributos); break;
                case SeccionSuperCodigos: LeeTablaTextos(f, archivo, e, TextosSuperCodigos); break;
                case SeccionNivelesSuperficie: LeeTabla(f, e, NivelesSuperficie); break;
                case SeccionListaSuperficies: LeeTabla(f, e, ListaSuperficies); break;
                case SeccionErroresSuperficie: LeeTabla(f, e, ErroresSuperficie); break;
                default: break;
                }
            }
            if (const std::string m = MotivoSuperficiesDañadas(); !m.empty()) ArchivoDañado(archivo, m);
        } catch (const ErrorLectura&) {
            ArchivoDañado(archivo, "el archivo termina antes de tiempo");
        }
        modificado_ = false;
        InvalidaIndices();
        return true;
    });
}

void clDat::GuardarArchivo() {
    try {
        if (!inicializado_) LanzaError(51500, "No Inicializado");
        if (!modificado_ || soloConsulta_) return;
        modificado_ = false;
        if (bloqueado_) DesbloqueaArchivo();

        QuitaSeleccion();
        QuitaMarcas();
        QuitaMarcasTemporales();

        // Recount the codes, the used codes that point to a code and the extent.
        RecuentaTablas();
        RecalculaExtension();

        Cabecera.Version = 3;
        Cabecera.SubVersion = 1;
        Cabecera.ValorInterno = valorInterno_;
        Cabecera.FechaModificacion = sistema().FechaHoraActual();
        Cabecera.UltimoId = ContadorId;

        // Rebuild the directory: one entry per section, in the writer's order.
        Directorio.Vacia();
        auto entrada = [&](std::int32_t tipo, std::int32_t ultimo, std::int32_t capacidad, std::size_t entradas,
                           std::int32_t tamRegistro) {
            const std::int32_t i = Directorio.TomaEntrada();
            EntradaDirectorio& e = Directorio.Datos[static_cast<std::size_t>(i)];
            // Sizes in 64 bits: a table the file cannot hold fails the save.
            e = EntradaDirectorio{tipo, ultimo, capacidad, 0, clDatInterno::CampoDirectorio(entradas) - 1, tamRegistro,
                                  clDatInterno::TamañoSeccion(entradas, tamRegistro), 0};
        };
        entrada(SeccionCodigos, Codigos.Ultimo, Codigos.Capacidad, Codigos.Datos.size(), 96);
        entrada(SeccionCodigosUsados, CodigosUsados.Ultimo, CodigosUsados.Capacidad, CodigosUsados.Datos.size(), 22);
        entrada(SeccionElementos, Elementos.Ultimo, Elementos.Capacidad, Elementos.Datos.size(), 80);
        entrada(SeccionPuntos2D, Puntos2D.Ultimo, Puntos2D.Capacidad, Puntos2D.Datos.size(), 8);
        entrada(SeccionPuntos3D, Puntos3D.Ultimo, Puntos3D.Capacidad, Puntos3D.Datos.size(), 12);
        entrada(SeccionNumeros, Numeros.Ultimo, Numeros.Capacidad, Numeros.Datos.size(), 8);
        entrada(SeccionRotulos, TextosRotulos.Ultimo, TextosRotulos.Capacidad, TextosRotulos.Datos.size(), 2);
        entrada(SeccionNombres, TextosNombres.Ultimo, TextosNombres.Capacidad, TextosNombres.Datos.size(), 2);
        entrada(SeccionAtributos, TextosAtributos.Ultimo, TextosAtributos.Capacidad, TextosAtributos.Datos.size(), 2);
        entrada(SeccionSuperCodigos, TextosSuperCodigos.Ultimo, TextosSuperCodigos.Capacidad,
                TextosSuperCodigos.Datos.size(), 2);
        entrada(SeccionNivelesSuperficie, NivelesSuperficie.Ultimo, NivelesSuperficie.Capacidad,
                NivelesSuperficie.Datos.size(), 96);
        entrada(SeccionListaSuperficies, ListaSuperficies.Ultimo, ListaSuperficies.Capacidad,
                ListaSuperficies.Datos.size(), 4);
        entrada(SeccionErroresSuperficie, ErroresSuperficie.Ultimo, ErroresSuperficie.Capacidad,
                ErroresSuperficie.Datos.size(), 20);
        Directorio.Datos[static_cast<std::size_t>(Directorio.Ultimo)].Reservado = 0;
        Cabecera.DirUltimo = Directorio.Ultimo;
        Cabecera.DirCapacidad = Directorio.Capacidad;
        Cabecera.DirInferior = 0;
        Cabecera.DirSuperior = static_cast<std::int32_t>(Directorio.Datos.size()) - 1;
        Cabecera.DirTamEntrada = 32;
        if (Cabecera.EstiloInicial == 0) Cabecera.EstiloInicial = 11;

        // The file in pieces: header, directory (its text-section sizes are
        // filled in once the texts are written), sections.
        ArchivoEnPiezas piezas;
        EscritorBinario& cabeza = piezas.Escritor();
        EscribeRegistro(cabeza, Cabecera);
        EscribeTabla(cabeza, Directorio);
        auto seccionTextos = [&](std::int32_t indice, const TablaDoc<std::string>& t) {
            EscritorBinario& e = piezas.Escritor();
            const std::size_t inicio = e.Tamaño();
            EscribeTablaTextos(e, t, Directorio.Datos[static_cast<std::size_t>(indice)].TipoSeccion);
            const std::int32_t tam = clDatInterno::CampoDirectorio(e.Tamaño() - inicio);
            Directorio.Datos[static_cast<std::size_t>(indice)].TamSeccion = tam;
            cabeza.PonI32En(CabeceraGraf::Tamaño + static_cast<std::size_t>(indice) * 32 + 24, tam);
        };
        piezas.Tabla(Codigos);
        piezas.Tabla(CodigosUsados);
        piezas.Tabla(Elementos);
        piezas.Tabla(Puntos2D);
        piezas.Tabla(Puntos3D);
        piezas.Tabla(Numeros);
        seccionTextos(6, TextosRotulos);
        seccionTextos(7, TextosNombres);
        seccionTextos(8, TextosAtributos);
        seccionTextos(9, TextosSuperCodigos);
        piezas.Tabla(NivelesSuperficie);
        piezas.Tabla(ListaSuperficies);
        piezas.Tabla(ErroresSuperficie);

        if (!EscribeArchivoSeguro(nombreArchivo_, piezas.Partes()))
            throw ErrorSistema(75, "Error de acceso a la ruta o el archivo: " + nombreArchivo_);

        clDatInterno::PausaConEventos(1.0f);
    } catch (ErrorSistema& err) {
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        if (bloqueado_) DesbloqueaArchivo();
        if (inicializado_) modificado_ = true;
        guardando_ = false;
        err.AñadeProcedimiento("clDat.GuardarArchivo");
        throw;
    }
}

// Why the stored surface tables of a file just read cannot be trusted, or
// empty when their counts and links stay inside the tables.
std::string clDat::MotivoSuperficiesDañadas() const {
    const std::int64_t ultimaEntrada = ListaSuperficies.Ultimo;
    auto serieFuera = [&](std::int16_t n, std::int32_t primera) {
        return n > 0 && (primera < 0 || static_cast<std::int64_t>(primera) + n - 1 > ultimaEntrada);
    };
    for (std::int32_t i = 0; i <= NivelesSuperficie.Ultimo; ++i) {
        const RegNivelSuperficie& r = NivelesSuperficie.Datos[static_cast<std::size_t>(i)];
        const std::string cual = "cálculo de superficies, registro " + std::to_string(i) + ", ";
        if (r.NumLineas < 0 || r.NumLinderos < 0) return cual + "con recuentos negativos";
        if (serieFuera(r.NumLineas, r.PrimeraLinea)) return cual + "con líneas fuera de la lista de superficies";
        if (serieFuera(r.NumLinderos, r.PrimerLindero)) return cual + "con linderos fuera de la lista de superficies";
        if (r.IndCentroide >= 0 && r.IndCentroide > Elementos.Ultimo)
            return cual + "con un centroide fuera de la tabla de elementos";
    }
    return {};
}
