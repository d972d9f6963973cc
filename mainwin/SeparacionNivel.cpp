// The split of the open graphic file by the enclosures of one cadastral
// level: a graphic file per valid centroid with the whole elements that lie
// in its enclosure.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/base/ArchivoEnUso.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "mainwin/CortePlanos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"

namespace Corte {

namespace {

// Pairs a centroid kind with the prefix of its file names. A centroid whose kind is not in Estilos
// gives no file.
struct Estilo {
    std::int16_t centroide;
    const char* etiqueta;
};
constexpr std::array<Estilo, 8> Estilos = {{{0, "05"},
                                            {1140, "22"},
                                            {1150, "23"},
                                            {1240, "32"},
                                            {1340, "12"},
                                            {1350, "13"},
                                            {1540, "52"},
                                            {1550, "53"}}};

// Keeps the name parts non-empty: text with no alphanumeric character becomes "-".
std::string AlfanumericoOGuion(const std::string& t) {
    const std::string r = defGeneral::FiltraAlfanumerico(t);
    return r.empty() ? "-" : r;
}

// Whether an element of the enclosure goes into its file (before the code checks).
bool TipoCopiable(cldGElto& e) {
    // The centroid kinds of type-303 elements that are copied into a file.
    static constexpr std::array<std::int16_t, 14> centroides = {0,    1130, 1140, 1150, 1230, 1240, 1330,
                                                                1340, 1350, 1415, 1531, 1536, 1540, 1550};
    switch (e.Tipo()) {
        case 101:
        case 102:
        case 111:
        case 301:
        case 302:
        case 311: return true;
        case 201:
        case 202:
        case 203:
        case 401: {
            // A line or enclosure with more than 2 points is copied. One with exactly 2 is copied
            // only when the points differ in X or Y. One with 0 or 1 point is not copied.
            if (e.NPuntos() > 2) return true;
            if (e.NPuntos() != 2) return false;
            double x1, y1, z1, x2, y2, z2;
            e.PrimerPunto();
            e.LeePunto(x1, y1, z1);
            e.LeePunto(x2, y2, z2);
            return x1 != x2 || y1 != y2;
        }
        case 303: return std::ranges::find(centroides, e.Centroide()) != centroides.end();
        default: return false;
    }
}

}  // namespace

// Keeps each type-303 element of the level with SpEstado 2 or 4 and a kind listed in Estilos. Each
// outline is appended to the shared puntos vector and recorded as the slice
// Inicio..Inicio+NPuntos. Its box starts at the centroid point X0,Y0, so the box also takes in
// that point.
std::vector<CentroideNivel> CentroidesNivel(Entorno& m, clDat& dat, std::int16_t nivel, std::vector<PuntoXY>& puntos) {
    std::vector<CentroideNivel> tabla;
    tabla.reserve(1024);
    puntos.reserve(8192);
    const std::int32_t total = dat.NumeroElementos();
    m.PBarInicio("Leyendo centroides del nivel " + std::to_string(nivel), 0, total);
    // Progress step: 1000 elements give 25, and 40 elements give max(2, 1) = 2.
    const std::int32_t paso = std::max<std::int32_t>(2, static_cast<std::int32_t>(std::nearbyint(total / 40.0)));
    std::int32_t contador = 0;
    cldGElto e;
    for (bool hay = dat.PrimerElto(); hay; hay = dat.SiguienteElto()) {
        PasoProtegido([&] {
            e.CopiaDesde(dat.LeeElto());
            if (e.Tipo() != 303 || e.Nivel != nivel || (e.SpEstado() != 2 && e.SpEstado() != 4)) return;
            const auto estilo =
                std::ranges::find_if(Estilos, [&](const Estilo& s) { return s.centroide == e.Centroide(); });
            if (estilo == Estilos.end()) return;
            CentroideNivel c;
            switch (e.Centroide()) {
                // Kind 0 is named by its label. 1340 and 1350 are named by a character for the
                // zone plus RefCat, with three numbers. 1540 and 1550 use RefCat and the polygon
                // only. Any other kind uses RefCat with no numbers.
                case 0: c.Referencia = AlfanumericoOGuion(e.Rotulo()); break;
                case 1340:
                case 1350:
                    c.Referencia = defGeneral::CaracterCodigo(e.ZonaCon()) + e.RefCat();
                    c.Numeros = {e.Poligono(), e.ZonaCon(), e.EntMenor()};
                    break;
                case 1540:
                case 1550:
                    c.Referencia = e.RefCat();
                    c.Numeros = {e.Poligono(), 0, 0};
                    break;
                default: c.Referencia = e.RefCat(); break;
            }
            // Example: kind 1140 with code "ABC" and reference "R1" gives "22_ABC_R1".
            c.Nombre = std::string(estilo->etiqueta) + "_" + AlfanumericoOGuion(e.Codigo()) + "_" + c.Referencia;
            // The name is built first, so it keeps the whole label. Only Referencia, which later
            // names the plan and the orthophoto, is cut to the characters from position n − 16 on.
            if (e.Centroide() == 0) {
                const std::size_t n = LongitudCaracteres(c.Referencia);
                if (n > 16) c.Referencia = SubcadenaCaracteres(c.Referencia, n - 16);
            }
            c.X0 = e.X0, c.Y0 = e.Y0;
            c.XMin = c.XMax = e.X0, c.YMin = c.YMax = e.Y0;
            c.Inicio = static_cast<std::int32_t>(puntos.size());
            double x, y, z;
            for (bool p = e.PrimerPunto(); p && e.LeePunto(x, y, z);) {
                puntos.push_back({x, y});
                c.XMin = std::min(c.XMin, x), c.XMax = std::max(c.XMax, x);
                c.YMin = std::min(c.YMin, y), c.YMax = std::max(c.YMax, y);
            }
            c.NPuntos = static_cast<std::int32_t>(puntos.size()) - c.Inicio;
            tabla.push_back(std::move(c));
        });
        // The counter moves for every element read, kept or not.
        if (++contador % paso == 0) {
            m.PBarValor(contador);
            m.Cede();
        }
    }
    m.PBarFinal();
    return tabla;
}

std::string ConfirmacionSeparar(const std::string& carpeta, const std::string& lag, const std::string& ort,
                                std::int16_t tipo, std::size_t centroides) {
    const std::string c = std::to_string(centroides);
    return "Carpeta destino: " + carpeta + "\n\nLista de archivos .slv: " + lag +
           (tipo == ListaRustica  ? " (Rústica)"
            : tipo == ListaUrbana ? " (Urbana)"
                                  : "") +
           "\n\nArchivo de referencias de ortofotos .ort: " + ort + "\n\n\nSe encontraron " + c +
           " centroides válidos.\n\nSe crearán como máximo " + c + " archivos gráficos diferentes.\n\n¿ Desea continuar ? ";
}

Resultado SepararPorNivelCatastral(Entorno& m, clDat& dat, const std::string& carpeta, std::int16_t nivel,
                                   std::int16_t tipo, const std::string& lag, const std::string& ort) {
    Resultado r;
    const std::string titulo = "Separar por Nivel Catastral " + std::to_string(nivel);
    m.Espera(true);
    m.Cede();
    m.Cede();
    // Each preparation step is protected on its own, so a failure in the display mode does not
    // stop the clearing of marks and selection.
    PasoProtegido([&] { dat.FijaModoVisualizacion(0); });
    PasoProtegido([&] {
        if (dat.HayMarcas()) dat.QuitaMarcas();
        if (dat.HaySeleccion()) dat.QuitaSeleccion();
    });
    std::vector<PuntoXY> puntos;
    std::vector<CentroideNivel> tabla = CentroidesNivel(m, dat, nivel, puntos);
    m.Espera(false);
    m.Cede();
    m.Cede();
    // With no valid centroid, the user gets a warning and r comes back with no files.
    if (tabla.empty()) {
        avisos().Mensaje("No se encontraron centroides válidos", vbExclamation, titulo);
        return r;
    }
    // The default button is No. Any answer but Yes returns before any file or folder is touched.
    if (avisos().Mensaje(ConfirmacionSeparar(carpeta, lag, ort, tipo, tabla.size()),
                         vbYesNo + vbQuestion + vbDefaultButton2, titulo) != vbYes)
        return r;

    m.Espera(true);
    // A folder that cannot be created is only recorded: the loop still runs, and each save then
    // fails on its own.
    if (archivos().Estado(carpeta).tipo != TipoEntrada::Carpeta && !archivos().CreaCarpeta(carpeta))
        r.Errores.push_back("No se pudo crear la carpeta " + carpeta);
    ListasSalida listas(tipo);
    const auto n = static_cast<std::int32_t>(tabla.size());
    // Example: n = 101 gives a step of 2.
    m.PBarInicio(titulo + ": CALCULANDO...", 0, n - 1);
    const std::int32_t paso = std::max<std::int32_t>(2, static_cast<std::int32_t>(std::nearbyint((n - 1) / 50.0)));
    cldGElto e;
    for (std::int32_t p = 0; p < n; ++p) {
        if (p % paso == 0) {
            m.PBarValor(p);
            m.Cede();
            m.Cede();
        }
        const CentroideNivel& c = tabla[static_cast<std::size_t>(p)];
        // An outline of fewer than 2 points cannot enclose anything, so the centroid is skipped.
        if (c.NPuntos < 2) continue;
        std::vector<PuntoXY> poligono(puntos.begin() + c.Inicio, puntos.begin() + c.Inicio + c.NPuntos);
        // Closes the ring when needed: an open square of 4 points becomes 5.
        if (poligono.back().X != poligono.front().X || poligono.back().Y != poligono.front().Y)
            poligono.push_back(poligono.front());
        std::int32_t seleccionados = 0;
        PasoProtegido([&] {
            dat.QuitaSeleccion();
            seleccionados = dat.SeleccionaEnPoligono(static_cast<std::int32_t>(poligono.size()), poligono, true);
        });
        // An enclosure with no element inside gives no file and no list entry.
        if (seleccionados <= 0) continue;
        // The name comes from the document: kept inside the destination folder.
        const std::string archivo = defGeneral::FormatoNumeroFijo(p + 1, 6, 0) + "_" + NombreSeguro(c.Nombre) + ".slv";
        const std::string ruta = RutaEnCarpeta(carpeta, archivo);
        if (ruta.empty()) {
            r.Errores.push_back("Nombre de archivo no válido: " + archivo);
            continue;
        }
        // The list entry is made before the file is written. Every failure after this point
        // removes it with Quita.
        listas.Nueva();
        RegListaArchivos& a = listas.Archivo();
        if (!a.FijaArchivo(ruta)) r.Errores.push_back("Nombre demasiado largo: " + ruta);
        if (tipo == ListaUrbana) {
            const std::size_t largo = LongitudCaracteres(c.Referencia);
            // The plan takes the characters of Referencia from position largo − 7 on.
            a.FijaPlano(largo > 7 ? SubcadenaCaracteres(c.Referencia, largo - 7) : c.Referencia);
        } else if (tipo == ListaRustica) {
            a.Poligono = c.Numeros[0], a.ZonaConcentracion = c.Numeros[1], a.EntidadMenor = c.Numeros[2];
        }
        // The corners run NO, NE, SE, SO, each as an X,Y pair taken from the centroid's box.
        listas.Orto().FijaEsquinas({c.XMin, c.YMax, c.XMax, c.YMax, c.XMax, c.YMin, c.XMin, c.YMin});
        listas.Orto().Ortofoto = SubcadenaCaracteres(c.Referencia, 0, 16);
        // An older file of that name goes first. One in use or read-only
        // stays as it is, and the centroid gives no file.
        if (defGeneral::ExisteArchivo(ruta) && !BorraArchivoNoEnUso(ruta)) {
            r.Errores.push_back(TextoArchivoEnUso(ruta));
            listas.Quita();
            continue;
        }

        bool escrito = false;
        PasoProtegido([&] {
            // A new document for each centroid is bounded by the box and filled with the selected
            // elements. It counts as written only once it holds at least one element and has been
            // saved.
            auto doc = std::make_unique<clDat>();
            doc->FijaOcultaUrbana(false);
            doc->FijaOcultaRustica(false);
            DatINI d = DatosNuevoArchivo(ruta, SubcadenaCaracteres(m.Familia, 0, 8), false, dat.EstiloInicial());
            d.CarpetaImagenes = m.CarpetaImagenes;
            d.EscalaRefArchivo = dat.EscalaRef();
            d.LimiteXMin[0] = c.XMin, d.LimiteYMin[0] = c.YMin;
            d.LimiteXMax[0] = c.XMax, d.LimiteYMax[0] = c.YMax;
            // Example: a box 500 units wide gives 10.
            d.DatoCreacionDoble = (c.XMax - c.XMin) / 50;
            doc->Inicio(d, m.Geometria, "");
            if (doc->SoloConsulta() || !doc->Inicializado()) return;
            doc->FijaEscalaRef(dat.EscalaRef());
            CopiaTablaCodigos(dat, *doc);
            for (bool hay = dat.PrimerMarcado(); hay; hay = dat.SiguienteMarcado()) {
                PasoProtegido([&] {
                    e.CopiaDesde(dat.LeeElto());
                    // An element is copied only when TipoCopiable accepts it and its code exists
                    // in the new document with the same type. For types 303 and 102 the centroid
                    // kind must also match the code's style.
                    if (!TipoCopiable(e) || !doc->BuscaCodigo(e.Codigo())) return;
                    if (e.Tipo() != doc->TipoCodigo()) return;
                    if ((e.Tipo() == 303 || e.Tipo() == 102) && e.Centroide() != doc->EstiloCodigo()) return;
                    doc->AñadeElto(e);
                });
            }
            if (doc->NumeroElementos() < 1) return;
            doc->MarcaModificado();
            doc->GuardaSiModificado(false, false);
            escrito = true;
        });
        if (escrito) {
            ++r.Archivos;
            r.Rutas.push_back(ruta);
        } else {
            m.Cede();
            m.Cede();
            listas.Quita();
            if (defGeneral::ExisteArchivo(ruta) && !BorraArchivoNoEnUso(ruta))
                r.Errores.push_back(TextoArchivoEnUso(ruta));
        }
    }
    PasoProtegido([&] {
        if (dat.HaySeleccion()) dat.QuitaSeleccion();
    });
    m.Cede();
    m.Cede();
    // Both lists are written once, after the loop, and their errors go into r.Errores.
    listas.Escribe(lag, ort, r.Errores);
    m.PBarFinal();
    m.Espera(false);
    m.Cede();
    m.Cede();
    // Shows the files written and, in brackets, the count of list records, UltimoRegistro + 1.
    avisos().Mensaje(titulo + "\n\nCreados " + std::to_string(r.Archivos) + " (" +
                         std::to_string(listas.Lag.UltimoRegistro + 1) + ") archivos gráficos.",
                     vbOKOnly, titulo);
    return r;
}

}  // namespace Corte
