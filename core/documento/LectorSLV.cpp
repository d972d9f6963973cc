#include "core/documento/LectorSLV.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat_interno.h"
#include "platform/Archivos.h"

namespace {

const DescripcionSeccion* BuscaSeccion(std::int32_t tipo) {
    for (const auto& s : SeccionesSLV)
        if (s.tipo == tipo) return &s;
    return nullptr;
}

// A damaged file: error base + 51504 naming the file and what is wrong.
[[noreturn]] void ArchivoDañado(const std::string& archivo, const std::string& motivo) {
    LanzaError(51504, archivo + " está dañado: " + motivo);
}

// Older-version resets applied to a header whose EstiloInicial is 0.
void AjustaCabeceraAntigua(CabeceraGraf& c) {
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

// The header from the file's first bytes (at least a header's worth): false
// when its signature is not the family's; an older header is brought to the
// current form.
bool CabeceraDe(const std::vector<std::uint8_t>& bytes, const std::string& titulo, CabeceraGraf& c) {
    LectorBinario l(bytes);
    LeeRegistro(l, c);
    if (!clDatInterno::FirmaCoincide(c.Firma, titulo)) return false;
    if (c.EstiloInicial == 0) AjustaCabeceraAntigua(c);
    return true;
}

// The header's directory counters agree with each other
// (Ultimo <= Capacidad <= Superior - 1).
bool DirectorioCoherente(const CabeceraGraf& c) {
    return c.DirSuperior >= 0 && c.DirUltimo >= -1 && c.DirUltimo <= c.DirSuperior && c.DirCapacidad >= c.DirUltimo &&
           static_cast<std::int64_t>(c.DirCapacidad) <= static_cast<std::int64_t>(c.DirSuperior) - 1;
}

std::uint64_t BytesDirectorio(const CabeceraGraf& c) {
    return (static_cast<std::uint64_t>(c.DirSuperior) + 1) * EntradaDirectorio::Tamaño;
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

// No one hears the runs of a table read.
struct SinOyente {
    template <class T>
    void operator()(const T*, std::size_t, std::size_t) const {}
};

// Bytes of a table read at a time: few reads (each a call to the system),
// and a run that stays in the cache while it is copied and walked.
constexpr std::size_t BytesPorTramo = 512 * 1024;

// A table of fixed records, all its array (Superior + 1 entries of the
// entry's record size, already checked against the file), its room taken
// once. Records whose memory is their file form come in runs through a small
// buffer that stays in the cache and are copied to the table as they are, so
// that each entry is written once, never zero-filled first (read straight
// into the table, each run would be cleared first; on a virtual machine,
// where page faults are dear, that first touch of fresh memory made a first
// open half as slow again as the copy). alTramo(r, desde, n) hears each run
// once it is in the table: records desde .. desde + n - 1.
template <class T, class AlTramo = SinOyente>
void LeeTabla(FuenteArchivo& f, const EntradaDirectorio& e, TablaDoc<T>& t, AlTramo&& alTramo = {}) {
    const std::size_t n = static_cast<std::size_t>(e.Superior) + 1;
    std::vector<T> datos;
    if constexpr (FormaDeArchivo<T>) {
        datos.reserve(n);
        std::vector<T> tramo(std::min<std::size_t>(n, BytesPorTramo / sizeof(T)));
        while (datos.size() < n) {
            const std::size_t desde = datos.size();
            const std::size_t k = std::min(tramo.size(), n - desde);
            f.Lee(tramo.data(), k * sizeof(T));
            datos.insert(datos.end(), tramo.begin(), tramo.begin() + static_cast<std::ptrdiff_t>(k));
            alTramo(datos.data() + desde, desde, k);
        }
    } else {
        const std::vector<std::uint8_t> bytes = f.Bloque(static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(e.TamRegistro));
        LectorBinario l(bytes);
        // Each record is decoded straight into its place, not written twice.
        datos.reserve(n);
        for (std::size_t i = 0; i < n; ++i) LeeRegistro(l, datos.emplace_back());
        alTramo(datos.data(), 0, n);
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

// Why the stored surface tables just read cannot be trusted, or empty when
// their counts and links stay inside the tables: runs past the surface list,
// negative starts or counts, centroid links past the element table.
std::string MotivoSuperficiesDañadas(const TablasSLV& t) {
    const std::int64_t ultimaEntrada = t.ListaSuperficies.Ultimo;
    auto serieFuera = [&](std::int16_t n, std::int32_t primera) {
        return n > 0 && (primera < 0 || static_cast<std::int64_t>(primera) + n - 1 > ultimaEntrada);
    };
    for (std::int32_t i = 0; i <= t.NivelesSuperficie.Ultimo; ++i) {
        const RegNivelSuperficie& r = t.NivelesSuperficie.Datos[static_cast<std::size_t>(i)];
        const std::string cual = "cálculo de superficies, registro " + std::to_string(i) + ", ";
        if (r.NumLineas < 0 || r.NumLinderos < 0) return cual + "con recuentos negativos";
        if (serieFuera(r.NumLineas, r.PrimeraLinea)) return cual + "con líneas fuera de la lista de superficies";
        if (serieFuera(r.NumLinderos, r.PrimerLindero)) return cual + "con linderos fuera de la lista de superficies";
        if (r.IndCentroide >= 0 && r.IndCentroide > t.Elementos.Ultimo)
            return cual + "con un centroide fuera de la tabla de elementos";
    }
    return {};
}

}  // namespace

LectorSLV::LectorSLV(std::string ruta, std::string titulo) : ruta_(std::move(ruta)), titulo_(std::move(titulo)) {}

void LectorSLV::Lee(const TablasSLV& t, OyenteElementos* oyente) const {
    const std::unique_ptr<LecturaArchivo> lectura = archivos().AbreLectura(ruta_);
    if (!lectura) LanzaError(51504, ruta_ + " no se puede leer");
    FuenteArchivo f(*lectura, ruta_);
    try {
        CabeceraGraf c;
        if (!CabeceraDe(f.Bloque(CabeceraGraf::Tamaño), titulo_, c))
            LanzaError(51504, ruta_ + " No es " + SubcadenaCaracteres(titulo_, 0, 8));
        t.Cabecera = c;

        // Directory.
        if (!DirectorioCoherente(c)) ArchivoDañado(ruta_, "directorio con contadores incoherentes");
        if (BytesDirectorio(c) > f.Restante()) ArchivoDañado(ruta_, "directorio más largo que el archivo");
        LeeTabla(f, EntradaDirectorio{0, c.DirUltimo, c.DirCapacidad, 0, c.DirSuperior, 32, 0, 0}, t.Directorio);

        // The element section the oyente hears: the directory's last one,
        // when no code or used code section comes after it; and the label
        // table's last index as the directory leaves it.
        std::int32_t seguida = -1;
        std::int32_t ultimoRotulo = t.TextosRotulos.Ultimo;
        if (oyente) {
            std::int32_t ultimaDeCodigos = -1;
            for (std::int32_t i = 0; i <= c.DirUltimo; ++i) {
                const EntradaDirectorio& e = t.Directorio.Datos[static_cast<std::size_t>(i)];
                if (e.TipoSeccion == SeccionElementos) seguida = i;
                else if (e.TipoSeccion == SeccionCodigos || e.TipoSeccion == SeccionCodigosUsados) ultimaDeCodigos = i;
                else if (e.TipoSeccion == SeccionRotulos) ultimoRotulo = e.Ultimo;
            }
            if (ultimaDeCodigos > seguida) seguida = -1;
        }

        // Sections, in directory order.
        for (std::int32_t i = 0; i <= c.DirUltimo; ++i) {
            const EntradaDirectorio e = t.Directorio.Datos[static_cast<std::size_t>(i)];
            const DescripcionSeccion* d = BuscaSeccion(e.TipoSeccion);
            if (!d) {
                const std::string seccion = "sección " + std::to_string(e.TipoSeccion);
                if (e.TamSeccion < 0) ArchivoDañado(ruta_, seccion + " con tamaño negativo");
                if (static_cast<std::uint64_t>(e.TamSeccion) > f.Restante())
                    ArchivoDañado(ruta_, seccion + " más larga que el archivo");
                f.Salta(static_cast<std::uint64_t>(e.TamSeccion));
                continue;
            }
            CompruebaEntrada(ruta_, e, *d, f.Restante());
            ConTablaSLV(t, e.TipoSeccion, [&]<class T>(TablaDoc<T>& tabla) {
                if constexpr (std::is_same_v<T, std::string>) {
                    LeeTablaTextos(f, ruta_, e, tabla);
                } else if constexpr (std::is_same_v<T, RegElemento>) {
                    if (i != seguida) return LeeTabla(f, e, tabla);
                    oyente->Empieza(static_cast<std::size_t>(e.Ultimo) + 1, ultimoRotulo);
                    LeeTabla(f, e, tabla, [&](const RegElemento* r, std::size_t desde, std::size_t n) {
                        oyente->Tramo(r, desde, n);
                    });
                } else {
                    LeeTabla(f, e, tabla);
                }
            });
        }
        if (const std::string m = MotivoSuperficiesDañadas(t); !m.empty()) ArchivoDañado(ruta_, m);
    } catch (const ErrorLectura&) {
        ArchivoDañado(ruta_, "el archivo termina antes de tiempo");
    }
}

bool LeeCabeceraSLV(const std::string& ruta, const std::string& titulo, CabeceraGraf& c) {
    std::vector<std::uint8_t> bytes;
    if (!archivos().Lee(ruta, bytes, CabeceraGraf::Tamaño) || bytes.size() < CabeceraGraf::Tamaño) return false;
    return CabeceraDe(bytes, titulo, c);
}

std::string MotivoCabeceraSLV(const std::string& ruta, const std::string& titulo) {
    const EstadoEntrada e = archivos().Estado(ruta);
    if (!e.Existe()) return "no existe";
    if (!e.EsArchivo()) return "es una carpeta, no un archivo";
    const std::uint64_t tamaño = archivos().Tamaño(ruta);
    if (tamaño == 0) return "el archivo está vacío";
    if (tamaño < CabeceraGraf::Tamaño)
        return "el archivo termina antes de tiempo (" + std::to_string(tamaño) + " bytes; la cabecera ocupa " +
               std::to_string(CabeceraGraf::Tamaño) + ")";
    std::vector<std::uint8_t> bytes;
    if (!archivos().Lee(ruta, bytes, CabeceraGraf::Tamaño) || bytes.size() < CabeceraGraf::Tamaño) return "";
    CabeceraGraf c;
    if (!CabeceraDe(bytes, titulo, c)) return "no es un archivo gráfico de " + SubcadenaCaracteres(titulo, 0, 8);
    return "";
}

std::string MensajeArchivoNoValido(const std::string& ruta, const std::string& titulo) {
    const std::string motivo = MotivoCabeceraSLV(ruta, titulo);
    if (motivo.empty()) return "Archivo gráfico no válido o está bloqueado por otro usuario.\r\n" + ruta;
    return "Archivo gráfico no válido: " + motivo + ".\r\n" + ruta;
}

bool IdentificaSLV(const std::string& ruta, const std::string& titulo) {
    CabeceraGraf c;
    if (!LeeCabeceraSLV(ruta, titulo, c) || !DirectorioCoherente(c)) return false;
    return CabeceraGraf::Tamaño + BytesDirectorio(c) <= archivos().Tamaño(ruta);
}
